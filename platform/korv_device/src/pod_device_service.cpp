#include <korv_device/korv_device.h>

namespace {

class PodDeviceServiceImpl : public korv::PodDeviceService {
 public:
  plist_t GetDeviceList() override { return plist_new_array(); }
  korv::PodDevice* CreateDevice(const char*, const char*) override { return nullptr; }
  void FreeDevice(korv::PodDevice* device) override { delete device; }
};

}  // namespace

korv::PodDeviceService* CreatePodDeviceService(void) { return new PodDeviceServiceImpl; }

void FreePodDeviceService(korv::PodDeviceService* service) { delete service; }
