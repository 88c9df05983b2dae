// The device chooser's entry: which device of the left pane's list it is.
#ifndef TABFERRO_WINDOW_SELECTION_COMBO_BOX_DATA_H
#define TABFERRO_WINDOW_SELECTION_COMBO_BOX_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

class SelectionComboBoxData : public wxClientData {
 public:
  SelectionComboBoxData(const wxString& device_value, int place)
      : value(device_value), index(place) {}
  wxString value;  // the device's identifier, as the library lists it
  int index;       // in the left pane's device list
};

#endif
