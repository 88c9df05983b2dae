// One iOS device reached through usbmuxd: listing the devices, and opening
// one through lockdownd (with the pairing handshake) up to its AFC service,
// which gives the media partition. lockdownd is needed only while opening:
// the device's facts are read then, and the AFC connections live on alone.
// Several AFC connections are kept so that requests can wait for the
// device side by side; each is a service of its own started through
// lockdownd.
#ifndef KORV_DEVICE_USB_CONNECTION_H
#define KORV_DEVICE_USB_CONNECTION_H

#include <libimobiledevice/afc.h>
#include <libimobiledevice/libimobiledevice.h>

#include <memory>
#include <string>
#include <vector>

#include "device_entry.h"
#include "media_catalog.h"
#include "usb_error_table.h"

namespace korv {

class UsbConnection {
 public:
  ~UsbConnection();
  UsbConnection(const UsbConnection&) = delete;
  UsbConnection& operator=(const UsbConnection&) = delete;

  // The devices usbmuxd reports, type "usb" or "network", in its order.
  // Without usbmuxd: none, at once and without a message.
  static std::vector<DeviceEntry> List();

  // Opens the device with up to connections AFC connections (at least
  // one); on failure connection stays null and the answer says why
  // (init_result kInitReady on success).
  static UsbError Open(const std::string& udid, bool prefer_network, size_t connections,
                       std::unique_ptr<UsbConnection>* connection);

  // At least one; AfcClientPool lends them to one thread at a time.
  const std::vector<afc_client_t>& afc() const { return afc_; }
  const std::string& udid() const { return udid_; }
  // Whether usbmuxd still lists the device: one that stopped answering is
  // still there, one pulled out is not.
  bool StillListed() const;
  // DeviceName, ProductType, ProductVersion, SerialNumber and the disk
  // usage, as lockdownd gave them (empty or 0 where it did not).
  const DeviceFacts& facts() const { return facts_; }
  // Values that could not be read; the device opened all the same.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  UsbConnection() {}

  std::string udid_;
  idevice_t device_ = nullptr;
  std::vector<afc_client_t> afc_;
  DeviceFacts facts_;
  std::vector<std::string> problems_;
};

}  // namespace korv

#endif
