// Results of PodDevice::Init by name, for the configuration file and the
// dump tool.
#ifndef KORV_DEVICE_INIT_RESULT_TABLE_H
#define KORV_DEVICE_INIT_RESULT_TABLE_H

#include <korv_device/korv_device.h>

#include <string>

namespace korv {

class InitResultTable {
 public:
  // "ready", "failed", "no-device", "locked" or a number; false otherwise.
  static bool Parse(const std::string& text, InitResult* result);
  // The name of a result ("failed" for any unknown one).
  static const char* Name(InitResult result);
};

}  // namespace korv

#endif
