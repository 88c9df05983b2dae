#include "list_command.h"

#include <wx/intl.h>

#include <iterator>
#include <memory>

#include "base/kt_string_helper.h"
#include "category_selection.h"
#include "cli_help.h"
#include "cli_output.h"
#include "cli_status.h"
#include "device_finder.h"
#include "json_writer.h"
#include "media/device_service.h"
#include "media/media_record_decoder.h"
#include "terminal_text.h"
#include "text_table.h"

namespace {

void WriteJson(const CategorySelection& selection, const OpenedDevice& device,
               const std::vector<MediaRecord>& items, const CommandLine& line) {
  const bool pictures = CatalogTable::IsPicture(selection.category().type);
  const char* group_key = selection.category().type == CatalogType::Book ? "catalog" : "playlist";
  JsonWriter writer;
  writer.BeginObject();
  writer.Member("device", device.name());
  writer.Member("category", wxString(selection.category().cli_name));
  if (line.Has("catalog"))
    writer.Member("catalog", wxString::FromUTF8(line.Value("catalog").c_str()));
  if (line.Has("playlist"))
    writer.Member("playlist", wxString::FromUTF8(line.Value("playlist").c_str()));
  writer.Key("items");
  writer.BeginArray();
  for (const MediaRecord& item : items) {
    writer.BeginObject();
    writer.Member(pictures ? "name" : "title", wxString::FromUTF8(item.title));
    writer.Member("time", wxString::FromUTF8(item.time));
    if (item.has_duration) writer.Member("milliseconds", item.milliseconds);
    if (item.has_size) writer.Member("size", item.size);
    if (!pictures) {
      writer.Member("genre", wxString::FromUTF8(item.genre));
      writer.Member("artist", wxString::FromUTF8(item.artist));
      writer.Member("album", wxString::FromUTF8(item.album));
    }
    writer.Member("path", wxString::FromUTF8(item.path));
    if (item.IsLivePhoto()) writer.Member("live_video", wxString::FromUTF8(item.companion_path));
    if (selection.grouped()) writer.Member(group_key, wxString::FromUTF8(item.group));
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  CliOutput::OutUtf8(writer.Text());
}

void WriteTable(const CategorySelection& selection, const std::vector<MediaRecord>& items) {
  if (items.empty()) {
    CliOutput::Error(_("no items"));
    return;
  }
  const CatalogType type = selection.category().type;
  const bool pictures = CatalogTable::IsPicture(type);
  // The group column only when the whole category is listed.
  const bool group = selection.grouped() && selection.type() == type;
  std::vector<TextTable::Column> columns;
  if (group)
    columns.push_back({type == CatalogType::Book ? _("CATALOG") : _("PLAYLIST"), false, 24});
  columns.push_back({pictures ? _("NAME") : _("TITLE"), false, 40});
  columns.push_back({_("TIME"), !pictures && type != CatalogType::Book, 0});
  columns.push_back({_("SIZE"), true, 0});
  if (!pictures) {
    columns.push_back({_("GENRE"), false, 16});
    columns.push_back({_("ARTIST"), false, 24});
    columns.push_back({_("ALBUM"), false, 24});
  }
  TextTable table(columns);
  for (const MediaRecord& item : items) {
    std::vector<wxString> cells;
    if (group) cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.group)));
    cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.title)));
    cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.time)));
    cells.push_back(item.has_size ? KTStringHelper::GetCapacityFromBytes(item.size) : wxString());
    if (!pictures) {
      cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.genre)));
      cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.artist)));
      cells.push_back(TerminalText::Escape(wxString::FromUTF8(item.album)));
    }
    table.AddRow(cells);
  }
  // Cut long cells on a terminal only: a file or pipe gets them whole.
  CliOutput::Out(table.Render(CliOutput::OutIsTerminal()));
}

}  // namespace

const std::vector<CliOption>& ListCommand::Options() {
  static const std::vector<CliOption> options = {
      {"json", false}, {"catalog", true}, {"playlist", true}};
  return options;
}

wxString ListCommand::Help() {
  return _("Usage: tabferro-cli list DEVICE CATEGORY [--catalog NAME | --playlist NAME]\n"
           "                         [--json]\n"
           "Lists the items of a category with their title, time, size, genre,\n"
           "artist and album; pictures (camera-roll, photos) with their name, time\n"
           "and size. Books show their date as time and no size. Listing all books\n"
           "or all playlists adds a column with each item's catalog or playlist.\n"
           "On a terminal long cells are cut to fit; otherwise they are whole.\n"
           "\n") +
         CliHelp::DeviceArgument() + "\n" + CliHelp::CategoryArgument() + "\n" +
         _("Options:\n"
           "      --catalog NAME    only the book catalog NAME (with books)\n"
           "      --playlist NAME   only the playlist NAME (with playlists); when\n"
           "                        several have that name, all of them\n"
           "      --json            one object with the keys device, category, the\n"
           "                        catalog or playlist asked for, and items: an\n"
           "                        array of objects with title (name for pictures),\n"
           "                        time (the text shown), milliseconds (media with a\n"
           "                        play time, videos that state it), size (bytes;\n"
           "                        not for books), genre, artist, album (not for\n"
           "                        pictures), path (on the device), live_video (the\n"
           "                        video of a Live Photo, exported with it) and, for\n"
           "                        books and playlists, catalog or playlist\n"
           "  -h, --help            this text\n"
           "\n") +
         CliHelp::ExitStatuses(false);
}

int ListCommand::Run(const CommandLine& line) {
  CategorySelection selection;
  wxString error;
  if (!selection.Parse(line.arguments()[1], line, &error))
    return CliOutput::UsageError(error, "list");

  DeviceService service;
  int status = kStatusOk;
  std::unique_ptr<OpenedDevice> device =
      DeviceFinder(service).FindWithSelection(line.arguments()[0], selection, &status, &error);
  if (!device) {
    CliOutput::Error(error);
    return status;
  }

  std::vector<MediaRecord> items;
  for (plist_t node : selection.nodes()) {
    std::vector<MediaRecord> records = MediaRecordDecoder::Decode(selection.type(), node);
    items.insert(items.end(), std::make_move_iterator(records.begin()),
                 std::make_move_iterator(records.end()));
  }
  if (line.Has("json")) {
    WriteJson(selection, *device, items, line);
  } else {
    WriteTable(selection, items);
  }
  return kStatusOk;
}
