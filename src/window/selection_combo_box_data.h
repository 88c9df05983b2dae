// The device chooser's copy of one detected device. The device and its
// lists are borrowed from the current device list.
#ifndef TABFERRO_WINDOW_SELECTION_COMBO_BOX_DATA_H
#define TABFERRO_WINDOW_SELECTION_COMBO_BOX_DATA_H

#include <wx/clntdata.h>

#include "media/device_context.h"

class SelectionComboBoxData : public wxClientData {
 public:
  SelectionComboBoxData(const DeviceContext& device, int place) : context(device), index(place) {}
  DeviceContext context;
  int index;  // in the current device list
};

#endif
