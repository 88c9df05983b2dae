#include "cli_help.h"

#include <wx/arrstr.h>
#include <wx/intl.h>

#include "category_selection.h"

wxString CliHelp::Program() {
  return _("Usage: tabferro-cli COMMAND [ARGUMENT]... [OPTION]...\n"
           "Copies music, videos, books, voice memos and pictures from an iPhone,\n"
           "iPad or iPod into folders on this computer, as Tabferro's window does,\n"
           "from a script or a scheduled job.\n"
           "\n"
           "Commands:\n"
           "  devices                  the devices Tabferro sees\n"
           "  info DEVICE              a device's name, model, capacity, version,\n"
           "                           serial number and use of space\n"
           "  list DEVICE CATEGORY     the items of a category, one book catalog or\n"
           "                           one playlist\n"
           "  export DEVICE CATEGORY   copies them into a folder\n"
           "  help [COMMAND]           this text, or a command's\n"
           "\n") +
         DeviceArgument() + "\n" + CategoryArgument() + "\n" +
         _("Options:\n"
           "  -h, --help     this text; after a command, the command's help\n"
           "      --version  the program's version\n"
           "\n"
           "Messages are in the language of the environment (LANGUAGE, LC_ALL,\n"
           "LC_MESSAGES, LANG) when Tabferro has a translation for it.\n"
           "\n") +
         ExitStatuses(true);
}

wxString CliHelp::DeviceArgument() {
  return _(
      "DEVICE is a device's identifier (as 'tabferro-cli devices' shows it), the\n"
      "path of a device folder (listed in the configuration or not), or the\n"
      "start of one device's name (\"Anna\" for \"Anna's iPhone\"; upper and\n"
      "lower case count, all apostrophes are alike), tried in that order.\n");
}

wxString CliHelp::CategoryArgument() {
  return Wrap(wxString::Format(_("CATEGORY is one of: %s."), CategorySelection::CategoryWords()),
              75);
}

wxString CliHelp::Wrap(const wxString& text, size_t width) {
  wxString wrapped;
  wxString line;
  for (const wxString& word : wxSplit(text, ' ', '\0')) {
    if (!line.empty() && line.length() + 1 + word.length() > width) {
      wrapped += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return wrapped + line + "\n";
}

wxString CliHelp::ExitStatuses(bool with_export) {
  wxString text =
      _("Exit status:\n"
        "  0    done\n");
  if (with_export) {
    text += _("  1    some items could not be exported (the summary says which, and why)\n");
  }
  text +=
      _("  2    wrong command line; or the device has no such category, catalog\n"
        "       or playlist; or a name starts several device names\n"
        "  3    the device cannot be found or opened (the reason is printed)\n");
  if (with_export) {
    text +=
        _("  4    the export folder cannot be used (cannot be made or written to,\n"
          "       too little room); nothing was copied, and the reason is printed\n");
  }
  if (with_export) {
    text +=
        _("  130  an export stopped by Ctrl-C; 143 by SIGTERM, 129 when the\n"
          "       terminal closed (128 + the signal's number)\n");
  }
  return text;
}
