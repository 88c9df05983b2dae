// The program's handle on the device library's service: lists the attached
// devices and opens them.
#ifndef TABFERRO_MEDIA_DEVICE_SERVICE_H
#define TABFERRO_MEDIA_DEVICE_SERVICE_H

#include <plist/plist.h>

#include <memory>

namespace korv {
class PodDeviceService;
}
class Device;

class DeviceService {
 public:
  // Creates the library's service; released by the destructor.
  DeviceService();
  ~DeviceService();
  DeviceService(const DeviceService&) = delete;
  DeviceService& operator=(const DeviceService&) = delete;

  // An array of dictionaries with "type" and "value"; the caller frees it.
  plist_t GetDeviceList();
  // A new device for one entry of the list (UTF-8 strings).
  Device* CreateDevice(const char* value, const char* type);
  // The same, released through this service when its last holder lets it
  // go: a worker still reading a picture keeps the device it reads from.
  std::shared_ptr<Device> CreateSharedDevice(const char* value, const char* type);
  // Releases the device and deletes the wrapper; null is ignored.
  void FreeDevice(Device* device);

 private:
  korv::PodDeviceService* service_;
};

#endif
