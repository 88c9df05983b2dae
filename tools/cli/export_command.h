// tabferro-cli export DEVICE CATEGORY: the window's export, from a terminal
// or a script.
#ifndef TABFERRO_TOOLS_CLI_EXPORT_COMMAND_H
#define TABFERRO_TOOLS_CLI_EXPORT_COMMAND_H

#include <wx/string.h>

#include <vector>

#include "command_line.h"

struct ExportSummary;

class ExportCommand {
 public:
  static const std::vector<CliOption>& Options();
  static wxString Help();
  static int Run(const CommandLine& line);

 private:
  // The help of --layout.
  static wxString LayoutHelp();
  static void PrintSummary(const ExportSummary& summary, const wxString& folder);
};

#endif
