#include "device_finder.h"

#include <korv_device/device_folders.h>
#include <korv_device/plist_keys.h>
#include <sys/stat.h>
#include <wx/intl.h>

#include <cstdlib>

#include "base/plist_holder.h"
#include "base/plist_value.h"
#include "category_selection.h"
#include "cli_output.h"
#include "cli_status.h"
#include "media/device_service.h"
#include "terminal_text.h"
#include "text_table.h"

namespace {

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string result = real ? real : "";
  free(real);
  return result;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

wxString Quoted(const wxString& text) { return "\"" + TerminalText::Escape(text) + "\""; }

// Devices name themselves "Anna’s iPhone", with a typographic apostrophe
// that nobody types in a shell: every apostrophe matches every other.
wxString FoldApostrophes(const wxString& text) {
  wxString folded = text;
  for (const wchar_t apostrophe : {L'\u2019', L'\u2018', L'\u02BC', L'\u0060', L'\u00B4'}) {
    folded.Replace(wxString(apostrophe), "'");
  }
  return folded;
}

}  // namespace

std::vector<DeviceEntry> DeviceFinder::ListEntries() {
  std::vector<DeviceEntry> entries;
  const PlistHolder holder(service_.GetDeviceList());
  plist_t list = holder.get();
  for (uint32_t i = 0; i < PlistValue::Size(list); ++i) {
    plist_t entry = PlistValue::At(list, i);
    entries.push_back(DeviceEntry{PlistValue::String(entry, korv::key::kEntryValue),
                                  PlistValue::String(entry, korv::key::kEntryType),
                                  PlistValue::String(entry, korv::key::kEntryName)});
  }
  return entries;
}

std::unique_ptr<OpenedDevice> DeviceFinder::OpenOrFail(const DeviceEntry& entry, int* status,
                                                       wxString* message) {
  std::unique_ptr<OpenedDevice> device(new OpenedDevice(service_, entry.value, entry.type));
  wxString reason;
  if (device->Open(&reason)) return device;
  *status = kStatusNoDevice;
  *message = wxString::Format(_("the device %s cannot be opened: %s"), Quoted(entry.value), reason);
  return nullptr;
}

std::unique_ptr<OpenedDevice> DeviceFinder::Find(const std::string& wanted, int* status,
                                                 wxString* message) {
  const wxString text = wxString::FromUTF8(wanted.c_str());
  const std::vector<DeviceEntry> entries = ListEntries();
  for (const DeviceEntry& entry : entries) {
    if (entry.value.utf8_string() == wanted) return OpenOrFail(entry, status, message);
  }

  if (IsFolder(wanted)) {
    const std::string real = RealPath(wanted);
    for (const DeviceEntry& entry : entries) {
      if (entry.type == korv::entry_type::kPath && RealPath(entry.value.utf8_string()) == real) {
        return OpenOrFail(entry, status, message);
      }
    }
    // Judged by the rule the library lists folders by, so that a folder
    // that is not a device is not shown as an empty one.
    const korv::DeviceFolders::Kind kind = korv::DeviceFolders::Inspect(real);
    if (kind != korv::DeviceFolders::Kind::kIos && kind != korv::DeviceFolders::Kind::kIpod) {
      *status = kStatusNoDevice;
      *message = wxString::Format(
          _("%s is not a device folder: it holds neither iPod_Control nor iTunes_Control"),
          Quoted(wxString::FromUTF8(wanted.c_str())));
      return nullptr;
    }
    return OpenOrFail(
        DeviceEntry{wxString::FromUTF8(real.c_str()), korv::entry_type::kPath, wxString()}, status,
        message);
  }
  return FindByName(text, entries, status, message);
}

std::unique_ptr<OpenedDevice> DeviceFinder::FindWithSelection(const std::string& wanted,
                                                              CategorySelection& selection,
                                                              int* status, wxString* message) {
  std::unique_ptr<OpenedDevice> device = Find(wanted, status, message);
  if (device && !selection.Select(device->context(), message)) {
    *status = kStatusUsage;
    return nullptr;
  }
  return device;
}

std::unique_ptr<OpenedDevice> DeviceFinder::FindByName(const wxString& prefix,
                                                       const std::vector<DeviceEntry>& entries,
                                                       int* status, wxString* message) {
  std::vector<std::unique_ptr<OpenedDevice>> matches;
  wxString unopened;
  const wxString wanted = FoldApostrophes(prefix);
  if (!prefix.empty()) {
    for (const DeviceEntry& entry : entries) {
      std::unique_ptr<OpenedDevice> device(new OpenedDevice(service_, entry.value, entry.type));
      wxString reason;
      if (!device->Open(&reason)) {
        unopened += wxString::Format("\n  %s: %s", TerminalText::Escape(entry.value), reason);
      } else if (FoldApostrophes(device->name()).StartsWith(wanted)) {
        matches.push_back(std::move(device));
      }
    }
  }
  if (matches.size() == 1) {
    // A script's name may have started another device's too.
    if (FoldApostrophes(matches[0]->name()) != wanted) {
      CliOutput::Error(wxString::Format(_("using the device %s (%s), whose name starts with %s"),
                                        Quoted(matches[0]->name()),
                                        TerminalText::Escape(matches[0]->value()), Quoted(prefix)));
    }
    return std::move(matches[0]);
  }
  if (matches.size() > 1) {
    *status = kStatusUsage;
    *message = wxString::Format(_("%s is the start of several device names; name one by its "
                                  "identifier:"),
                                Quoted(prefix));
    TextTable table({{_("IDENTIFIER")}, {_("NAME")}});
    for (const std::unique_ptr<OpenedDevice>& device : matches) {
      table.AddRow({TerminalText::Escape(device->value()), TerminalText::Escape(device->name())});
    }
    wxString rows = table.Render(false);
    rows.Replace("\n", "\n  ");
    *message += "\n  " + rows.Trim();
    return nullptr;
  }
  *status = kStatusNoDevice;
  *message = wxString::Format(_("no device %s: it is no device identifier, device folder or start "
                                "of a device name (see 'tabferro-cli devices')"),
                              Quoted(prefix));
  if (!unopened.empty()) *message += "\n" + _("These devices could not be opened:") + unopened;
  return nullptr;
}
