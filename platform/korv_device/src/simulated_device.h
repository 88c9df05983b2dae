// A device of the configuration file that behaves like one on USB: it needs
// Init, answers the configured result, and once open reads its folder with
// the media database taken from the copy Init put in the working folder.
#ifndef KORV_DEVICE_SIMULATED_DEVICE_H
#define KORV_DEVICE_SIMULATED_DEVICE_H

#include "device_config.h"
#include "media_device.h"

namespace korv {

class SimulatedDevice : public MediaDevice {
 public:
  explicit SimulatedDevice(const SimulatedDeviceConfig& config);

  InitResult Init(const char* working_dir) override;
  bool AwaitingTrust() const override;
  bool TrustDenied() const override;

 private:
  SimulatedDeviceConfig config_;
  std::atomic<int> last_result_{-1};
};

}  // namespace korv

#endif
