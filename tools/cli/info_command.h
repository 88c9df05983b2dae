// tabferro-cli info DEVICE: the device's information, as the window's device
// view shows it.
#ifndef TABFERRO_TOOLS_CLI_INFO_COMMAND_H
#define TABFERRO_TOOLS_CLI_INFO_COMMAND_H

#include <wx/string.h>

#include <vector>

#include "command_line.h"

class InfoCommand {
 public:
  static const std::vector<CliOption>& Options();
  static wxString Help();
  static int Run(const CommandLine& line);
};

#endif
