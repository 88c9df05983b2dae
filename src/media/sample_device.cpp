#include "media/sample_device.h"

#include <korv_device/device_folders.h>
#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include "base/kt_app_path.h"
#include "media/device_context.h"

wxString SampleDevice::Name() { return _("Tabferro Sample iPhone"); }

bool SampleDevice::SamePlace(const wxString& a, const wxString& b) {
  if (a == b) return true;
  const std::string real_a = korv::DeviceFolders::RealPath(a.utf8_string());
  return !real_a.empty() && real_a == korv::DeviceFolders::RealPath(b.utf8_string());
}

bool SampleDevice::IsSample(const wxString& value) {
  return SamePlace(value, KTAppPath::GetSampleDeviceDir());
}

void SampleDevice::MarkAsSample(DeviceContext& context) {
  context.name = Name();
  if (context.info) {
    plist_dict_set_item(context.info, korv::key::kDeviceName,
                        plist_new_string(context.name.utf8_str()));
  }
}
