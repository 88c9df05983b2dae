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
    const char* before = getenv(kVariable);
    had_before_ = before != nullptr;
    if (had_before_) before_ = before;
    setenv(kVariable, ("UNIX:" + socket_path).c_str(), 1);
  }
  // The earlier value is put back rather than the variable removed, so the
  // environment does not shrink and grow under a worker's feet.
  ~ScopedUsbmuxd() {
    if (had_before_) {
      setenv(kVariable, before_.c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }

 private:
  static constexpr const char* kVariable = "USBMUXD_SOCKET_ADDRESS";
  bool had_before_ = false;
  std::string before_;
};

}  // namespace standin

#endif
