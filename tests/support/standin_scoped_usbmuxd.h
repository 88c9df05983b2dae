// A stand-in usbmuxd that this process's libimobiledevice talks to for as
// long as it lives.
#ifndef TABFERRO_TESTS_STANDIN_SCOPED_USBMUXD_H
#define TABFERRO_TESTS_STANDIN_SCOPED_USBMUXD_H

#include <stdlib.h>

#include <string>

#include "standin_usbmuxd.h"

namespace standin {

class ScopedUsbmuxd : public Usbmuxd {
 public:
  explicit ScopedUsbmuxd(const std::string& socket_path) : Usbmuxd(socket_path) {
    setenv("USBMUXD_SOCKET_ADDRESS", ("UNIX:" + socket_path).c_str(), 1);
  }
  ~ScopedUsbmuxd() { unsetenv("USBMUXD_SOCKET_ADDRESS"); }
};

}  // namespace standin

#endif
