#include "device/sample_device.h"

#include <wx/intl.h>

#include <filesystem>

#include "common/kt_app_path.h"
#include "device/device_context.h"

wxString SampleDevice::Name() { return _("Tabferro Sample iPhone"); }

bool SampleDevice::SamePlace(const wxString& a, const wxString& b) {
  if (a == b) return true;
  std::error_code failed;
  const auto real_a = std::filesystem::canonical(a.utf8_string(), failed);
  if (failed) return false;
  const auto real_b = std::filesystem::canonical(b.utf8_string(), failed);
  return !failed && real_a == real_b;
}

bool SampleDevice::IsSample(const wxString& value) {
  return SamePlace(value, KTAppPath::GetSampleDeviceDir());
}

void SampleDevice::MarkAsSample(DeviceContext& context) {
  context.name = Name();
  if (context.info) {
    plist_dict_set_item(context.info, "DeviceName", plist_new_string(context.name.utf8_str()));
  }
}
