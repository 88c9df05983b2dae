// One device, one entry: usbmuxd may report a device both on the cable and
// on the network, and the desktop may have mounted a device that is on USB
// as a folder too.
//
// - The same UDID twice: the "usb" entry stays (faster, and it needs no
//   network pairing); of two of a kind, the first.
// - A GVFS AFC mount names its device: "/run/user/1000/gvfs/afc:host=UDID"
//   (",port=N" may follow). While usbmuxd lists that UDID, the folder goes:
//   the USB entry reads the same files and knows the device's own name and
//   capacity, where the folder knows neither.
// - An ifuse mount (file system "fuse.ifuse") does not say which device it
//   is. It reaches its device through usbmuxd, so while it works its device
//   is among the USB entries: it goes when usbmuxd lists any device, and
//   stays when usbmuxd lists none (a usbmuxd this program cannot reach).
// - Everything else stays, in its order.
#ifndef KORV_DEVICE_LIST_ONCE_RULE_H
#define KORV_DEVICE_LIST_ONCE_RULE_H

#include <string>
#include <vector>

#include "device_entry.h"

namespace korv {

class ListOnceRule {
 public:
  static void Apply(std::vector<DeviceEntry>* entries);
  // The UDID that a GVFS AFC mount names in a folder path, or "".
  static std::string GvfsUdid(const std::string& folder);
};

}  // namespace korv

#endif
