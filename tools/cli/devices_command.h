// tabferro-cli devices: every device the library sees, opened to learn its
// name, kind and version.
#ifndef TABFERRO_TOOLS_CLI_DEVICES_COMMAND_H
#define TABFERRO_TOOLS_CLI_DEVICES_COMMAND_H

#include <wx/string.h>

#include <vector>

#include "command_line.h"

class DevicesCommand {
 public:
  static const std::vector<CliOption>& Options();
  static wxString Help();
  static int Run(const CommandLine& line);
};

#endif
