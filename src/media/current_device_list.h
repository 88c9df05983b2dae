// The devices found by the last detection.
#ifndef TABFERRO_MEDIA_CURRENT_DEVICE_LIST_H
#define TABFERRO_MEDIA_CURRENT_DEVICE_LIST_H

#include <vector>

#include "media/device_context.h"

struct CurrentDeviceList {
  // The most devices a detection lists; the user is told of the rest.
  static constexpr int kCapacity = 10;

  // The one chosen in the device chooser; null when none is.
  const DeviceContext* Selected() const {
    return selected >= 0 && static_cast<size_t>(selected) < devices.size()
               ? &devices[static_cast<size_t>(selected)]
               : nullptr;
  }

  std::vector<DeviceContext> devices;
  int selected = 0;  // chosen in the device chooser
};

#endif
