#include "info_command.h"

#include <korv_device/plist_keys.h>
#include <wx/intl.h>

#include <memory>
#include <utility>

#include "base/kt_string_helper.h"
#include "base/plist_value.h"
#include "cli_help.h"
#include "cli_output.h"
#include "cli_status.h"
#include "device_finder.h"
#include "json_writer.h"
#include "media/device_service.h"
#include "terminal_text.h"

namespace {

// The byte counts of the information, by key: JSON name and label.
struct ByteCount {
  const char* key;
  const char* json;
  const char* label;
};

const ByteCount kByteCounts[] = {
    {korv::key::kCapacity, "capacity", wxTRANSLATE("Capacity")},
    {korv::key::kAudio, "audio", wxTRANSLATE("Audio")},
    {korv::key::kVideo, "video", wxTRANSLATE("Video")},
    {korv::key::kPhotos, "photos", wxTRANSLATE("Photos")},
    {korv::key::kOthers, "others", wxTRANSLATE("Others")},
    {korv::key::kAvailable, "available", wxTRANSLATE("Available")},
};

}  // namespace

const std::vector<CliOption>& InfoCommand::Options() {
  static const std::vector<CliOption> options = {{"json", false}};
  return options;
}

wxString InfoCommand::Help() {
  return _("Usage: tabferro-cli info DEVICE [--json]\n"
           "Shows a device's name, identifier, type, kind, model, version, serial\n"
           "number, capacity and how its space is used (audio, video, photos,\n"
           "others, available), then what the device library could not read on\n"
           "it, if anything.\n"
           "\n") +
         CliHelp::DeviceArgument() + "\n" +
         _("Options:\n"
           "      --json   one object with the keys name, identifier, type, kind,\n"
           "               model, version, serial_number, capacity, audio, video,\n"
           "               photos, others, available (numbers of bytes) and\n"
           "               problems (an array of texts)\n"
           "  -h, --help   this text\n"
           "\n") +
         CliHelp::ExitStatuses(false);
}

int InfoCommand::Run(const CommandLine& line) {
  DeviceService service;
  DeviceFinder finder(service);
  int status = kStatusOk;
  wxString message;
  std::unique_ptr<OpenedDevice> device = finder.Find(line.arguments()[0], &status, &message);
  if (!device) {
    CliOutput::Error(message);
    return status;
  }
  plist_t info = device->context().info;
  const std::vector<wxString> problems = device->Problems();

  if (line.Has("json")) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Member("name", device->name());
    writer.Member("identifier", device->value());
    writer.Member("type", device->type());
    writer.Member("kind", device->Kind());
    writer.Member("model", PlistValue::String(info, korv::key::kDeviceType));
    writer.Member("version", PlistValue::String(info, korv::key::kVersion));
    writer.Member("serial_number", PlistValue::String(info, korv::key::kSerialNumber));
    for (const ByteCount& count : kByteCounts)
      writer.Member(count.json, PlistValue::UInt(info, count.key));
    writer.Key("problems");
    writer.BeginArray();
    for (const wxString& problem : problems) writer.String(problem);
    writer.EndArray();
    writer.EndObject();
    CliOutput::OutUtf8(writer.Text());
    return kStatusOk;
  }

  std::vector<std::pair<wxString, wxString>> rows = {
      {_("Name"), device->name()},
      {_("Identifier"), device->value()},
      {_("Type"), device->type()},
      {_("Kind"), device->Kind()},
      {_("Model"), PlistValue::String(info, korv::key::kDeviceType)},
      {_("Version"), PlistValue::String(info, korv::key::kVersion)},
      {_("Serial number"), PlistValue::String(info, korv::key::kSerialNumber)},
  };
  for (const ByteCount& count : kByteCounts) {
    const uint64_t bytes = PlistValue::UInt(info, count.key);
    rows.emplace_back(
        wxGetTranslation(count.label),
        wxString::Format(_("%s (%llu bytes)"), KTStringHelper::GetCapacityFromBytes(bytes),
                         static_cast<unsigned long long>(bytes)));
  }
  size_t width = 0;
  for (const auto& row : rows) width = std::max(width, TerminalText::Width(row.first));
  wxString text;
  for (const auto& row : rows) {
    text += row.first + ":" + wxString(' ', width - TerminalText::Width(row.first) + 2) +
            TerminalText::Escape(row.second) + "\n";
  }
  if (!problems.empty()) {
    text += "\n" + _("What the device library could not read:") + "\n";
    for (const wxString& problem : problems) text += "  " + TerminalText::Escape(problem) + "\n";
  }
  CliOutput::Out(text);
  return kStatusOk;
}
