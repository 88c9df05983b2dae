#include "media/device_service.h"

#include <korv_device/korv_device.h>

#include "media/device.h"

DeviceService::DeviceService() : service_(CreatePodDeviceService()) {}

DeviceService::~DeviceService() { FreePodDeviceService(service_); }

plist_t DeviceService::GetDeviceList() { return service_ ? service_->GetDeviceList() : nullptr; }

Device* DeviceService::CreateDevice(const char* value, const char* type) {
  if (!service_) return nullptr;
  korv::PodDevice* handle = service_->CreateDevice(value, type);
  return handle ? new Device(handle) : nullptr;
}

std::shared_ptr<Device> DeviceService::CreateSharedDevice(const char* value, const char* type) {
  Device* device = CreateDevice(value, type);
  if (!device) return nullptr;
  return std::shared_ptr<Device>(device, [this](Device* released) { FreeDevice(released); });
}

void DeviceService::FreeDevice(Device* device) {
  if (!device) return;
  service_->FreeDevice(device->handle());
  delete device;
}
