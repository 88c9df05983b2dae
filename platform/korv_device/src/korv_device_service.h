// The library's service: lists the device folders (configured ones, those
// added for this run and those under the removable-media mount roots), the
// devices usbmuxd reports and the simulated devices of the configuration
// file, each device once, and opens them.
#ifndef KORV_DEVICE_KORV_DEVICE_SERVICE_H
#define KORV_DEVICE_KORV_DEVICE_SERVICE_H

#include <korv_device/korv_device.h>

namespace korv {

class KorvDeviceService : public PodDeviceService {
 public:
  plist_t GetDeviceList() override;
  PodDevice* CreateDevice(const char* value, const char* type) override;
  void FreeDevice(PodDevice* device) override;
};

}  // namespace korv

#endif
