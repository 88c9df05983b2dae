// The library's service and one of its devices, both freed at the end.
#ifndef TABFERRO_TESTS_DEVICE_OPEN_DEVICE_H
#define TABFERRO_TESTS_DEVICE_OPEN_DEVICE_H

#include <korv_device/korv_device.h>

#include <string>

class OpenDevice {
 public:
  OpenDevice(const std::string& value, const std::string& type = "path");
  ~OpenDevice();
  OpenDevice(const OpenDevice&) = delete;
  OpenDevice& operator=(const OpenDevice&) = delete;
  korv::PodDevice* operator->() const { return device_; }
  korv::PodDevice* get() const { return device_; }

 private:
  korv::PodDeviceService* service_;
  korv::PodDevice* device_;
};

#endif
