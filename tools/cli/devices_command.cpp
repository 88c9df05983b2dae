#include "devices_command.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include <memory>

#include "base/plist_value.h"
#include "cli_help.h"
#include "cli_output.h"
#include "cli_status.h"
#include "device_finder.h"
#include "json_writer.h"
#include "media/device_service.h"
#include "terminal_text.h"
#include "text_table.h"

const std::vector<CliOption>& DevicesCommand::Options() {
  static const std::vector<CliOption> options = {{"json", false}};
  return options;
}

wxString DevicesCommand::Help() {
  return _("Usage: tabferro-cli devices [--json]\n"
           "Lists the devices Tabferro sees, one per line: identifier, type, name,\n"
           "kind and version. Each device is opened to learn its name.\n"
           "\n"
           "  IDENTIFIER  what to give as DEVICE to the other commands\n"
           "  TYPE        how the device is reached: \"path\" for a device folder (a\n"
           "              mounted iPod, a copy of a device's media), others for\n"
           "              devices on a cable\n"
           "  NAME        the name the device's owner gave it\n"
           "  KIND        iPhone, iPad or iPod\n"
           "  VERSION     its system software version\n"
           "\n"
           "A device that cannot be opened (locked with a passcode, not yet\n"
           "trusting this computer, ...) is listed with \"-\" for what could not\n"
           "be read, and the reason goes to the standard error.\n"
           "\n"
           "Options:\n"
           "      --json   an array of objects with the keys identifier, type, name,\n"
           "               kind, version, model (the product type) and opened; a\n"
           "               device that could not be opened has \"opened\": false\n"
           "               and the reason under \"error\"\n"
           "  -h, --help   this text\n"
           "\n"
           "Device folders are found where the desktop mounts removable media, and\n"
           "in the folders listed in $XDG_CONFIG_HOME/korv-device/devices.conf\n"
           "(see 'tabferro-dump --help').\n") +
         "\n" + CliHelp::ExitStatuses(false);
}

int DevicesCommand::Run(const CommandLine& line) {
  const bool json = line.Has("json");
  DeviceService service;
  DeviceFinder finder(service);
  const std::vector<DeviceEntry> entries = finder.ListEntries();

  JsonWriter writer;
  writer.BeginArray();
  TextTable table({{_("IDENTIFIER")}, {_("TYPE")}, {_("NAME")}, {_("KIND")}, {_("VERSION")}});
  std::vector<wxString> failures;
  for (const DeviceEntry& entry : entries) {
    OpenedDevice device(service, entry.value, entry.type);
    wxString reason;
    const bool opened = device.Open(&reason);
    const wxString name = opened ? device.name() : entry.name;
    const wxString version =
        opened ? PlistValue::String(device.context().info, korv::key::kVersion) : wxString();
    const wxString model =
        opened ? PlistValue::String(device.context().info, korv::key::kDeviceType) : wxString();
    const wxString kind = opened ? device.Kind() : wxString();
    if (json) {
      writer.BeginObject();
      writer.Member("identifier", entry.value);
      writer.Member("type", entry.type);
      writer.Member("name", name);
      writer.Member("kind", kind);
      writer.Member("version", version);
      writer.Member("model", model);
      writer.Key("opened");
      writer.Bool(opened);
      if (!opened) writer.Member("error", reason);
      writer.EndObject();
    } else {
      auto cell = [](const wxString& text) {
        return text.empty() ? wxString("-") : TerminalText::Escape(text);
      };
      table.AddRow({cell(entry.value), cell(entry.type), cell(name), cell(kind), cell(version)});
    }
    if (!opened) {
      failures.push_back(wxString::Format(_("the device %s cannot be opened: %s"),
                                          "\"" + TerminalText::Escape(entry.value) + "\"", reason));
    }
  }
  writer.EndArray();

  if (json) {
    CliOutput::OutUtf8(writer.Text());
  } else if (entries.empty()) {
    CliOutput::Error(
        _("no devices found: connect one, or list a device folder in "
          "$XDG_CONFIG_HOME/korv-device/devices.conf (see 'tabferro-dump --help')"));
  } else {
    CliOutput::Out(table.Render(false));
  }
  for (const wxString& failure : failures) CliOutput::Error(failure);
  return kStatusOk;
}
