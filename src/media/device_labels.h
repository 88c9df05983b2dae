// What the device chooser shows for each device: its name and, where
// several share a name, its model and the end of its identifier, so that
// three "Anna's iPhone" can be told apart.
#ifndef TABFERRO_MEDIA_DEVICE_LABELS_H
#define TABFERRO_MEDIA_DEVICE_LABELS_H

#include <wx/string.h>

#include <vector>

class ProductTypeNames;

class DeviceLabels {
 public:
  struct Device {
    wxString name;
    wxString type;        // the product type, "iPhone14,2"
    wxString identifier;  // the device's identifier or folder
  };
  // One label per device, in the same order. Model names from names.
  static std::vector<wxString> For(const std::vector<Device>& devices,
                                   const ProductTypeNames& names);

  // Characters of the identifier shown to tell same-named devices apart.
  static constexpr size_t kIdentifierEnd = 4;
};

#endif
