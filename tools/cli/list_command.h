// tabferro-cli list DEVICE CATEGORY: a category's items as the window lists
// them.
#ifndef TABFERRO_TOOLS_CLI_LIST_COMMAND_H
#define TABFERRO_TOOLS_CLI_LIST_COMMAND_H

#include <wx/string.h>

#include <vector>

#include "command_line.h"

class ListCommand {
 public:
  static const std::vector<CliOption>& Options();
  static wxString Help();
  static int Run(const CommandLine& line);
};

#endif
