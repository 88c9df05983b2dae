// What each error of libimobiledevice means to this library: the answer of
// Init, the errno of a failed file operation, whether the device waits for
// the user to trust this computer or was refused, whether the connection is
// gone for good,
// and a short text for the device's problems. One table per service; every
// place that calls libimobiledevice maps its errors here.
#ifndef KORV_DEVICE_USB_ERROR_TABLE_H
#define KORV_DEVICE_USB_ERROR_TABLE_H

#include <korv_device/korv_device.h>

#include <string>

namespace korv {

struct UsbError {
  InitResult init_result = kInitReady;
  int error_number = 0;          // errno for a failed file operation
  bool awaiting_trust = false;   // the device shows "Trust This Computer?"
  bool trust_denied = false;     // "Don't Trust" was tapped
  bool connection_lost = false;  // nothing more will come over this connection
  bool known = false;            // the table has a row for the code
  std::string message;           // "lockdownd: ...", "AFC: ..."
};

class UsbErrorTable {
 public:
  static UsbError ForDevice(int idevice_error);
  static UsbError ForLockdown(int lockdownd_error);
  static UsbError ForAfc(int afc_error);
};

}  // namespace korv

#endif
