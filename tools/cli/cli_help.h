// The help texts shared by the commands: the program's own, the exit
// statuses and how a device is named.
#ifndef TABFERRO_TOOLS_CLI_CLI_HELP_H
#define TABFERRO_TOOLS_CLI_CLI_HELP_H

#include <wx/string.h>

class CliHelp {
 public:
  static wxString Program();
  // with_export: the statuses only an export gives (items failed, stopped).
  static wxString ExitStatuses(bool with_export);
  static wxString DeviceArgument();
  static wxString CategoryArgument();
  // Lines of at most width characters, broken between words.
  static wxString Wrap(const wxString& text, size_t width);
};

#endif
