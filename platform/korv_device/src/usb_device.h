// A device that usbmuxd reports. Init opens it (lockdownd, then AFC), copies
// its media database into the working folder and reads the lists, all
// through the same readers as a device folder.
#ifndef KORV_DEVICE_USB_DEVICE_H
#define KORV_DEVICE_USB_DEVICE_H

#include "media_device.h"

namespace korv {

class UsbDevice : public MediaDevice {
 public:
  // prefer_network: the list had it as a "network" entry. connections:
  // how many AFC connections to open.
  UsbDevice(const std::string& udid, bool prefer_network, int connections);

  InitResult Init(const char* working_dir) override;
  bool AwaitingTrust() const override { return awaiting_trust_; }
  bool TrustDenied() const override { return trust_denied_; }

 private:
  // Records why Init failed and answers its result.
  InitResult Refuse(InitResult result, const std::string& text);

  std::string udid_;
  bool prefer_network_;
  int connections_;
  std::atomic<bool> awaiting_trust_{false};
  std::atomic<bool> trust_denied_{false};
  std::mutex init_mutex_;
  InitResult opened_result_ = kInitFailed;
};

}  // namespace korv

#endif
