#include "export_command.h"

#include <wx/intl.h>

#include <filesystem>
#include <memory>

#include "base/kt_string_helper.h"
#include "base/product_info.h"
#include "category_selection.h"
#include "cli_help.h"
#include "cli_output.h"
#include "cli_status.h"
#include "device_finder.h"
#include "export/device_file_exporter.h"
#include "export/export_item_tally.h"
#include "export/export_list_collector.h"
#include "export/export_summary_text.h"
#include "export/music_layout.h"
#include "export/partial_files.h"
#include "json_export_observer.h"
#include "media/date_folders.h"
#include "media/device_service.h"
#include "settings/option_data.h"
#include "stop_signal.h"
#include "terminal_export_observer.h"
#include "terminal_text.h"

namespace {

// --to as an absolute folder, so that the summary names it in full; empty
// when it is not UTF-8, which the export's paths are made of.
wxString AbsoluteFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  const std::string text = error ? folder : absolute.lexically_normal().string();
  wxString result = wxString::FromUTF8(text.data(), text.size());
  while (result.length() > 1 && result.EndsWith("/")) result.RemoveLast();
  return result;
}

}  // namespace

const std::vector<CliOption>& ExportCommand::Options() {
  static const std::vector<CliOption> options = {
      {"catalog", true}, {"playlist", true},      {"to", true},     {"skip-existing", false},
      {"verify", false}, {"convert-heic", false}, {"quiet", false}, {"json", false},
      {"by-date", true}, {"layout", true},        {"tags", false},  {"no-tags", false}};
  return options;
}

wxString ExportCommand::Help() {
  return _("Usage: tabferro-cli export DEVICE CATEGORY [--catalog NAME | --playlist NAME]\n"
           "                           [--to FOLDER] [--skip-existing] [--verify]\n"
           "                           [--convert-heic] [--by-date none|year|month|day]\n"
           "                           [--layout LAYOUT] [--tags | --no-tags]\n"
           "                           [--quiet] [--json]\n"
           "Copies every item of a category, of one book catalog or of one playlist\n"
           "from the device into a folder, by the rules of Tabferro's window:\n"
           "  - a file is named after the item's title (a picture keeps its own\n"
           "    name) with the device file's extension; characters a file name\n"
           "    cannot hold become \"_\", and an empty title gives \"Untitled\"\n"
           "  - an existing file is never replaced: the new one is numbered,\n"
           "    \"Title(1).mp3\", \"Title(2).mp3\", ...\n"
           "  - books and playlists go into one sub-folder per catalog or playlist\n"
           "  - a book kept on the device as a folder becomes one .epub file\n"
           "  - an exported playlist also gets a NAME.m3u8 file in its folder that\n"
           "    lists its files in order, for music players\n"
           "  - a file gets its name only once it is complete, so no half-written\n"
           "    file is ever left in the folder\n") +
         _("  - a file keeps the item's own time: a picture's or video's the time\n"
           "    it was taken, the rest the device file's\n"
           "Every run copies everything again, and the new copies are numbered\n"
           "beside the files already exported, unless --skip-existing is given.\n"
           "\n") +
         CliHelp::DeviceArgument() + "\n" + CliHelp::CategoryArgument() + "\n" +
         wxString::Format(
             _("Options:\n"
               "      --catalog NAME    only the book catalog NAME (with books)\n"
               "      --playlist NAME   only the playlist NAME (with playlists); when\n"
               "                        several have that name, all of them\n"
               "      --to FOLDER       export into FOLDER (made when missing) instead\n"
               "                        of the category's folder in Tabferro's options\n"
               "                        (set in the window's Options dialog; by default\n"
               "                        a folder per category, such as \"Camera Roll\",\n"
               "                        in DOCUMENTS/%s/%s, where DOCUMENTS\n"
               "                        is your documents folder)\n"),
             ProductInfo::GetCorporation(), ProductInfo::GetProductAlias()) +
         _("      --skip-existing   skip each item whose file is in the folder\n"
           "                        already, with the same size and time (under its\n"
           "                        name or a numbered one): a backup run every\n"
           "                        night into one folder adds only what is new\n") +
         _("      --verify          read each copy back once it is on the disk and\n"
           "                        compare it with what the device sent (SHA-256);\n"
           "                        a copy that differs is removed and reported\n") +
         _("      --convert-heic    save HEIC pictures as JPEG (\".jpg\"), with their\n"
           "                        Exif data (date, orientation, place); a picture\n"
           "                        that cannot be converted is saved as it is\n") +
         _("      --by-date WHEN    file pictures and videos in folders by the day\n"
           "                        they were taken, as the phone showed it: \"year\"\n"
           "                        (2024/), \"month\" (2024/2024-06/), \"day\"\n"
           "                        (2024/2024-06/2024-06-30/) or \"none\" (all in\n"
           "                        one folder, the default); a Live Photo's two\n"
           "                        files stay together, and a picture of no known\n"
           "                        date goes into \"Undated\"\n") +
         LayoutHelp() +
         _("      --quiet           no progress, only errors and the summary\n"
           "      --json            instead of the progress and the summary, one JSON\n"
           "                        object a line on the standard output for each\n"
           "                        event: \"start\" (device, category, folder, items),\n"
           "                        then per item \"item-done\" or \"item-skipped\"\n"
           "                        (title, device_path, file) or \"item-failed\"\n"
           "                        (title, device_path, reason), and \"summary\"\n"
           "                        (folder; items, exported, already_there,\n"
           "                        converted and failed counted as the device's\n"
           "                        lists count items, a Live Photo being one;\n"
           "                        tags_not_written, the songs that went out without\n"
           "                        the library's tags; failures, warnings, stopped,\n"
           "                        and unusable_destination when the folder could\n"
           "                        not be used)\n") +
         _("  -h, --help            this text\n"
           "\n"
           "On a terminal a progress bar shows the export; otherwise one line is\n"
           "written per item. Ctrl-C (or SIGTERM) stops the export at the file\n"
           "being copied, which is discarded; finished files stay. At the end a\n"
           "summary says how many items were exported where, and lists every file\n"
           "that could not be, with the reason.\n"
           "\n") +
         CliHelp::ExitStatuses(true);
}

wxString ExportCommand::LayoutHelp() {
  return _(
      "      --layout LAYOUT   where songs go (music, playlists, podcasts,\n"
      "                        audiobooks): \"titles\" (the default) one folder,\n"
      "                        files named after titles; \"artist-album\"\n"
      "                        ALBUM ARTIST/ALBUM/NN TITLE.ext, with a folder\n"
      "                        Disc-NN for an album of several discs and\n"
      "                        Compilations/ALBUM/NN TITLE - ARTIST.ext for a\n"
      "                        compilation; or a template such as\n"
      "                        \"{genre}/{artist}/{year} {album}/{track} {title}\"\n"
      "                        of the fields {artist}, {albumartist}, {album},\n"
      "                        {track}, {disc}, {title}, {year} and {genre}, with\n"
      "                        \"/\" between folders; a playlist's .m3u8 lists\n"
      "                        its files where the layout put them\n"
      "      --tags            write the device library's tags (title, artist,\n"
      "                        album artist, album, track and disc numbers,\n"
      "                        year, genre, composer, compilation) into the\n"
      "                        exported songs (MP3, M4A, M4B, MP4, FLAC); the\n"
      "                        default with a layout other than \"titles\"\n"
      "      --no-tags         copy songs as they are on the device\n");
}

int ExportCommand::Run(const CommandLine& line) {
  CategorySelection selection;
  wxString error;
  if (!selection.Parse(line.arguments()[1], line, &error))
    return CliOutput::UsageError(error, "export");
  if (line.Has("to") && line.Value("to").empty()) {
    return CliOutput::UsageError(_("--to needs a folder"), "export");
  }
  const wxString folder = line.Has("to") ? AbsoluteFolder(line.Value("to")) : wxString();
  if (line.Has("to") && folder.empty()) {
    return CliOutput::UsageError(_("the folder after --to is not UTF-8 text"), "export");
  }
  DateFolders by_date = DateFolders::kNone;
  if (line.Has("by-date") && !DateFolderNames::FromName(line.Value("by-date"), &by_date)) {
    return CliOutput::UsageError(_("--by-date takes none, year, month or day"), "export");
  }

  const wxString layout =
      line.Has("layout") ? wxString::FromUTF8(line.Value("layout").c_str()) : wxString();
  if (!MusicLayout::IsValid(layout, &error)) return CliOutput::UsageError(error, "export");

  DeviceService service;
  int status = kStatusOk;
  std::unique_ptr<OpenedDevice> device =
      DeviceFinder(service).FindWithSelection(line.arguments()[0], selection, &status, &error);
  if (!device) {
    CliOutput::Error(error);
    return status;
  }

  ExportCatalogInfo request(selection.type());
  request.skip_existing = line.Has("skip-existing");
  request.verify = line.Has("verify");
  request.layout = layout;
  // Songs filed by album get the album's tags unless told otherwise.
  request.write_tags =
      !line.Has("no-tags") && (line.Has("tags") || !MusicLayout(layout).IsTitles());
  for (plist_t node : selection.nodes()) {
    ExportListCollector::ForCategory(request.item_list, selection.type(), node);
  }
  if (line.Has("to")) {
    request.export_folder = folder;
  } else {
    OptionData::Init();
    request.export_folder = OptionData::FolderFor(selection.type());
  }
  request.convert_heic = line.Has("convert-heic");
  request.by_date = by_date;
  const size_t count = request.item_list.GetCount();
  const bool json = line.Has("json");
  if (count == 0 && !json) {
    CliOutput::Out(_("Nothing to export.") + "\n");
    return kStatusOk;
  }

  const TerminalExportObserver::Shown shown =
      json || line.Has("quiet")    ? TerminalExportObserver::Shown::kNothing
      : CliOutput::OutIsTerminal() ? TerminalExportObserver::Shown::kBar
                                   : TerminalExportObserver::Shown::kLines;
  JsonExportObserver events(request.item_list);
  TerminalExportObserver terminal(shown, CliOutput::TerminalWidth(), request.item_list);
  if (json) {
    JsonExportObserver::Start(device->value(), wxString::FromUTF8(line.arguments()[1].c_str()),
                              request.export_folder,
                              ExportItemTally(request.item_list).Counts().items);
  }
  StopSignal::Install();
  const ExportSummary summary =
      DeviceFileExporter(device->context().device.get(), json ? &events : &terminal).Run(request);
  // Whatever a stop left unfinished goes before the program ends.
  PartialFiles::DiscardAll();
  StopSignal::Uninstall();
  terminal.Finish();

  if (json) JsonExportObserver::Summary(summary, request.export_folder);
  if (!summary.unusable_destination.empty()) {
    CliOutput::Error(summary.unusable_destination);
    return kStatusDestinationUnusable;
  }
  if (!json) PrintSummary(summary, request.export_folder);
  if (summary.stopped && StopSignal::Number() != 0) return kStatusSignalBase + StopSignal::Number();
  return summary.failures.empty() ? kStatusOk : kStatusItemsFailed;
}

void ExportCommand::PrintSummary(const ExportSummary& summary, const wxString& folder) {
  wxString text = ExportSummaryText::Outcome(summary, TerminalText::Escape(folder)) + "\n";
  if (summary.stopped) text += _("The file being copied was discarded.") + "\n";
  text += ExportSummaryText::Counts(summary);
  CliOutput::Out(text);
  // What went wrong goes where errors go: a log of the standard error alone
  // has every failure.
  text.clear();
  if (!summary.failures.empty()) {
    // Counted in items; each file that failed has its line.
    const size_t failed = summary.counts.failed;
    text += wxString::Format(
                wxPLURAL("%zu item could not be exported:", "%zu items could not be exported:",
                         KTStringHelper::PluralCount(failed)),
                failed) +
            "\n";
    for (const ExportFailure& failure : summary.failures) {
      text += wxString::Format("  %s (%s): %s\n", TerminalText::Escape(failure.title),
                               TerminalText::Escape(failure.path), failure.reason);
    }
  }
  if (!summary.warnings.empty()) {
    text += wxString::Format(wxPLURAL("%zu warning:", "%zu warnings:",
                                      KTStringHelper::PluralCount(summary.warnings.size())),
                             summary.warnings.size()) +
            "\n";
    for (const ExportFailure& warning : summary.warnings) {
      const wxString where =
          warning.path.empty() ? wxString() : " (" + TerminalText::Escape(warning.path) + ")";
      text += wxString::Format("  %s%s: %s\n", TerminalText::Escape(warning.title), where,
                               warning.reason);
    }
  }
  CliOutput::ErrorText(text);
}
