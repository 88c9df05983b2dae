#include "device/do_detect_device.h"

#include <wx/intl.h>

#include <algorithm>
#include <filesystem>

#include "app/app_data.h"
#include "app/catalog_table.h"
#include "app/my_event.h"
#include "app/transfer_app.h"
#include "common/kt_app_path.h"
#include "common/plist_value.h"
#include "device/device.h"
#include "window/left_pane.h"

namespace {

const char kNoDevice[] = wxTRANSLATE("No device detected, try to connect it.");
const char kLocked[] = wxTRANSLATE("Device is protected by passcode,unlock it first.");
const char kFailed[] = wxTRANSLATE("Device connect failed.");
const char kAwaitingTrust[] =
    wxTRANSLATE("The device is waiting for you to trust this computer: unlock it, tap Trust, "
                "then press Refresh.");

void KeepFirst(wxString* error, const char* text) {
  if (error && error->empty()) *error = text;
}

}  // namespace

wxString DoDetectDevice::WorkingFolderName(const wxString& identifier) {
  const std::string utf8 = identifier.utf8_string();
  std::string readable;
  for (char c : utf8) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                       (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (readable.size() < 64) readable += plain ? c : '_';
  }
  // Folder paths and long names share their readable part; the hash of the
  // whole identifier keeps their folders apart.
  uint32_t hash = 2166136261u;
  for (unsigned char c : utf8) hash = (hash ^ c) * 16777619u;
  return wxString::Format("%s-%08x", readable, hash);
}

wxString DoDetectDevice::MessageFor(const wxString& failure, int listed) {
  wxString message = failure.empty() ? wxString() : wxGetTranslation(failure);
  if (listed > CurrentDeviceList::kCapacity) {
    if (!message.empty()) message += "\n\n";
    message += wxString::Format(_("%d devices are attached; only the first %d are shown."),
                                listed, CurrentDeviceList::kCapacity);
  }
  return message;
}

int DoDetectDevice::DoInitDevice(DeviceContext* context, wxString* error) {
  if (context->type == "path") return 0;

  const std::filesystem::path working =
      std::filesystem::path(KTAppPath::GetTemporaryDir().utf8_string()) /
      WorkingFolderName(context->value).utf8_string();
  std::error_code ignored;
  std::filesystem::remove_all(working, ignored);
  std::filesystem::create_directory(working, ignored);
  std::filesystem::create_directory(working / "database", ignored);

  const int result = context->device->Init((working / "database").c_str());
  if (result == 0) return 0;
  context->connected = false;
  if (result == 3) {
    KeepFirst(error, kNoDevice);
    return 3;
  }
  if (result == 4) {
    KeepFirst(error, kLocked);
    return 4;
  }
  KeepFirst(error, context->device->AwaitingTrust() ? kAwaitingTrust : kFailed);
  return 1;
}

wxThread::ExitCode DoDetectDevice::Entry() {
  {
    wxMutexLocker lock(AppData::load_camera_roll_picture_count_lock_);
    ++AppData::load_camera_roll_picture_count_;
  }
  {
    wxMutexLocker lock(AppData::load_photo_picture_count_lock_);
    ++AppData::load_photo_picture_count_;
  }

  wxString error;
  int listed = 0;
  {
    wxMutexLocker lock(AppData::current_device_list_lock_);
    CurrentDeviceList& list = AppData::current_device_list_;
    for (int i = 0; i < list.count; ++i) {
      DeviceContext& context = list.devices[i];
      AppData::device_service_.FreeDevice(context.device);
      context.device = nullptr;
      if (context.connected) context.FreeLists();
      context = DeviceContext();
    }
    list.count = 0;
    list.selected = 0;

    plist_t entries = AppData::device_service_.GetDeviceList();
    listed = static_cast<int>(PlistValue::Size(entries));
    // The table holds ten devices; the rest are left out and the user told.
    list.count = std::min(listed, CurrentDeviceList::kCapacity);
    for (int i = 0; i < list.count; ++i) {
      plist_t entry = PlistValue::At(entries, static_cast<uint32_t>(i));
      DeviceContext& context = list.devices[i];
      context.type = PlistValue::String(entry, "type");
      context.value = PlistValue::String(entry, "value");
      context.device = AppData::device_service_.CreateDevice(context.value.utf8_str(),
                                                             context.type.utf8_str());
      context.connected = context.device != nullptr;
      if (!context.device) {
        KeepFirst(&error, kFailed);
        continue;
      }
      if (DoInitDevice(&context, &error) != 0) continue;

      context.info = context.device->GetInfo();
      context.name = PlistValue::Has(context.info, "DeviceName")
                         ? PlistValue::String(context.info, "DeviceName")
                         : _("Unknown Device");
      for (const CatalogInfo& category : CatalogTable::Categories()) {
        context.*category.list = (context.device->*category.fetch)(0, 0);
      }
    }
    if (entries) plist_free(entries);
  }

  if (LeftPane* left_pane = wxGetApp().left_pane_) {
    wxThreadEvent* done = new wxThreadEvent(wxEVT_THREAD, kDetectDeviceCompletedId);
    done->SetString(error);
    done->SetInt(listed);
    wxQueueEvent(left_pane, done);
  }
  return 0;
}
