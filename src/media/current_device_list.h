// The devices found by the last detection.
#ifndef TABFERRO_MEDIA_CURRENT_DEVICE_LIST_H
#define TABFERRO_MEDIA_CURRENT_DEVICE_LIST_H

#include "media/device_context.h"

struct CurrentDeviceList {
  static constexpr int kCapacity = 10;
  DeviceContext devices[kCapacity];
  int selected = 0;  // chosen in the device chooser
  int count = 0;     // records filled by the last detection
};

#endif
