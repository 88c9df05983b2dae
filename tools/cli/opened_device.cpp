#include "opened_device.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include "base/plist_holder.h"
#include "base/plist_value.h"
#include "media/device.h"
#include "media/device_opener.h"
#include "media/device_service.h"

OpenedDevice::OpenedDevice(DeviceService& service, const wxString& value, const wxString& type)
    : service_(service) {
  context_.value = value;
  context_.type = type;
}

bool OpenedDevice::Open(wxString* reason) {
  context_.device = service_.CreateSharedDevice(context_.value.utf8_string().c_str(),
                                                context_.type.utf8_string().c_str());
  context_.connected = true;
  wxString error;
  if (DeviceOpener::DoInitDevice(&context_, &error) != korv::kInitReady) {
    *reason = wxGetTranslation(error);
    return false;
  }
  DeviceOpener::ReadInfoAndLists(context_);
  return true;
}

wxString OpenedDevice::Kind() const {
  const wxString model = PlistValue::String(context_.info, korv::key::kDeviceType);
  for (const char* kind : {"iPad", "iPhone", "iPod"}) {
    if (model.Contains(kind)) return kind;
  }
  return wxString();
}

std::vector<wxString> OpenedDevice::Problems() {
  std::vector<wxString> problems;
  if (!context_.device) return problems;
  const PlistHolder holder(context_.device->GetProblems());
  plist_t list = holder.get();
  for (uint32_t i = 0; i < PlistValue::Size(list); ++i) {
    char* text = nullptr;
    plist_t node = PlistValue::At(list, i);
    if (plist_get_node_type(node) == PLIST_STRING) plist_get_string_val(node, &text);
    if (text) problems.push_back(wxString::FromUTF8(text));
    free(text);
  }
  return problems;
}
