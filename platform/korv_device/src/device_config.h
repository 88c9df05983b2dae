// The library's configuration file: which device folders to list, whether
// to look under the removable-media mount roots and on USB, and simulated
// devices.
// The format is described at the top of device_config.cpp.
#ifndef KORV_DEVICE_DEVICE_CONFIG_H
#define KORV_DEVICE_DEVICE_CONFIG_H

#include <korv_device/korv_device.h>

#include <string>
#include <vector>

namespace korv {

struct SimulatedDeviceConfig {
  std::string id;            // the device list's "value"
  std::string name;          // DeviceName, when not empty
  std::string product_type;  // Type, when not empty
  std::string folder;        // the device's files once it is open; may be empty
  InitResult init_result = kInitReady;
  bool awaiting_trust = false;
  bool trust_denied = false;
  int init_delay_ms = 0;
  int chunk_delay_ms = 0;
};

class DeviceConfig {
 public:
  static constexpr int kMostUsbConnections = 16;

  // $XDG_CONFIG_HOME/korv-device/devices.conf (~/.config when unset), read
  // from the environment at each call so that tests can move it.
  static std::string FilePath();

  // Reads the file; a missing file is an empty configuration. What cannot
  // be understood is skipped and described in problems().
  void Load();
  void LoadFrom(const std::string& file);

  const std::vector<std::string>& folders() const { return folders_; }
  bool scan_mounts() const { return scan_mounts_; }
  bool usb() const { return usb_; }
  // AFC connections to open to each device on USB.
  int usb_connections() const { return usb_connections_; }
  const std::vector<SimulatedDeviceConfig>& simulated() const { return simulated_; }
  const SimulatedDeviceConfig* FindSimulated(const std::string& id) const;
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> folders_;
  bool scan_mounts_ = true;
  bool usb_ = true;
  // Enough to keep USB 2.0 busy while each connection waits for its round
  // trips (bench/usb/README.md).
  int usb_connections_ = 8;
  std::vector<SimulatedDeviceConfig> simulated_;
  std::vector<std::string> problems_;
};

}  // namespace korv

#endif
