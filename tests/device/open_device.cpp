#include "open_device.h"

OpenDevice::OpenDevice(const std::string& value, const std::string& type)
    : service_(CreatePodDeviceService()),
      device_(service_->CreateDevice(value.c_str(), type.c_str())) {}

OpenDevice::~OpenDevice() {
  service_->FreeDevice(device_);
  FreePodDeviceService(service_);
}
