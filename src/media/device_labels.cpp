#include "media/device_labels.h"

#include <wx/intl.h>

#include <map>

#include "media/product_type_names.h"

std::vector<wxString> DeviceLabels::For(const std::vector<Device>& devices,
                                        const ProductTypeNames& names) {
  std::map<wxString, size_t> sharing;
  for (const Device& device : devices) ++sharing[device.name];
  std::vector<wxString> labels;
  for (const Device& device : devices) {
    if (sharing[device.name] < 2) {
      labels.push_back(device.name);
      continue;
    }
    const wxString& id = device.identifier;
    const wxString end =
        id.length() > kIdentifierEnd ? wxString::FromUTF8("…") + id.Right(kIdentifierEnd) : id;
    // "Anna's iPhone (iPhone 13 Pro, …1a2b)"
    labels.push_back(
        wxString::Format(_("%s (%s, %s)"), device.name, names.ModelName(device.type), end));
  }
  return labels;
}
