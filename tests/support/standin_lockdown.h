// lockdownd of a stand-in device, on one connection: length-prefixed
// property lists, the requests libimobiledevice's handshake makes, its
// values, and the AFC service. Sessions stay plain (no TLS), as lockdownd
// may answer.
#ifndef TABFERRO_TESTS_STANDIN_LOCKDOWN_H
#define TABFERRO_TESTS_STANDIN_LOCKDOWN_H

#include <plist/plist.h>
#include <stdint.h>

#include "standin_device.h"
#include "standin_link.h"

namespace standin {

class Lockdown {
 public:
  // Its answers pass link, which the device's other connections share.
  Lockdown(int fd, const Device& device, uint16_t afc_port, Link& link)
      : fd_(fd), device_(device), afc_port_(afc_port), link_(link) {}
  // Answers requests until the client hangs up.
  void Serve();

 private:
  // The reply to one request; an "Error" key names lockdownd's error.
  plist_t Answer(const std::string& request, plist_t message);
  plist_t Values(const std::string& domain) const;

  int fd_;
  const Device& device_;
  uint16_t afc_port_;
  Link& link_;
  bool session_ = false;
};

}  // namespace standin

#endif
