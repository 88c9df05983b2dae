// One entry of the device list before it becomes a dictionary of the
// service's answer, with what the listing-once rule needs to know.
#ifndef KORV_DEVICE_DEVICE_ENTRY_H
#define KORV_DEVICE_DEVICE_ENTRY_H

#include <string>

namespace korv {

struct DeviceEntry {
  std::string type;   // "path", "usb", "network" or "simulated"
  std::string value;  // the folder as configured or found, the UDID, the id
  std::string name;   // shown before the device is opened; may be empty
  // Device folders only: the folder with links resolved, and the type of
  // the file system it is on ("fuse.ifuse", "ext4", ...; "" when unknown).
  std::string real_path;
  std::string file_system;
};

}  // namespace korv

#endif
