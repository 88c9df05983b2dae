#include "media/device_opener.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include <filesystem>

#include "base/kt_app_path.h"
#include "base/plist_value.h"
#include "media/catalog_table.h"
#include "media/device.h"

namespace {

const char kNoDevice[] = wxTRANSLATE("No device detected, try to connect it.");
const char kLocked[] = wxTRANSLATE("Device is protected by passcode, unlock it first.");
const char kFailed[] = wxTRANSLATE("Device connect failed.");
const char kAwaitingTrust[] = wxTRANSLATE(
    "The device is waiting for you to trust this computer: unlock it, tap Trust, "
    "then press Refresh.");
// The device asks again only when it is plugged in again.
const char kTrustDenied[] = wxTRANSLATE(
    "The device does not trust this computer: unplug it and plug it in again, unlock it, "
    "tap Trust on the device, then press Refresh.");

void KeepFirst(wxString* error, const char* text) {
  if (error && error->empty()) *error = text;
}

}  // namespace

wxString DeviceOpener::WorkingFolderName(const wxString& identifier) {
  const std::string utf8 = identifier.utf8_string();
  std::string readable;
  for (char c : utf8) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (readable.size() < 64) readable += plain ? c : '_';
  }
  // Folder paths and long names share their readable part; the hash of the
  // whole identifier keeps their folders apart.
  uint32_t hash = 2166136261u;
  for (unsigned char c : utf8) hash = (hash ^ c) * 16777619u;
  return wxString::Format("%s-%08x", readable, hash);
}

korv::InitResult DeviceOpener::DoInitDevice(DeviceContext* context, wxString* error) {
  if (!context->device) {
    context->connected = false;
    KeepFirst(error, kFailed);
    return korv::kInitFailed;
  }
  if (context->type == korv::entry_type::kPath) return korv::kInitReady;

  const std::filesystem::path working =
      std::filesystem::path(KTAppPath::GetTemporaryDir().utf8_string()) /
      WorkingFolderName(context->value).utf8_string();
  std::error_code ignored;
  std::filesystem::remove_all(working, ignored);
  std::filesystem::create_directory(working, ignored);
  std::filesystem::create_directory(working / "database", ignored);

  const korv::InitResult result = context->device->Init((working / "database").c_str());
  if (result == korv::kInitReady) return result;
  context->connected = false;
  switch (result) {
    case korv::kInitNoDevice:
      KeepFirst(error, kNoDevice);
      return result;
    case korv::kInitLocked:
      KeepFirst(error, kLocked);
      return result;
    default:
      KeepFirst(error, context->device->AwaitingTrust() ? kAwaitingTrust
                       : context->device->TrustDenied() ? kTrustDenied
                                                        : kFailed);
      return korv::kInitFailed;
  }
}

void DeviceOpener::ReadInfoAndLists(DeviceContext& context) {
  context.info = PlistHolder(context.device->GetInfo());
  context.name = PlistValue::Has(context.info, korv::key::kDeviceName)
                     ? PlistValue::String(context.info, korv::key::kDeviceName)
                     : _("Unknown Device");
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    context.*category.list = PlistHolder(((*context.device).*category.fetch)(0, 0));
  }
}
