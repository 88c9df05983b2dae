// tabferro-cli's entry: the command word, its options and arguments, the
// language, and the command's run.
#ifndef TABFERRO_TOOLS_CLI_CLI_APP_H
#define TABFERRO_TOOLS_CLI_CLI_APP_H

#include <wx/string.h>

#include <string>
#include <vector>

#include "command_line.h"

class CliApp {
 public:
  // The exit status.
  static int Run(const std::vector<std::string>& args);

 private:
  struct Command {
    const char* name;
    const std::vector<CliOption>& (*options)();
    wxString (*help)();
    int (*run)(const CommandLine&);
    size_t arguments;  // DEVICE, CATEGORY, ...
    const char* argument_names;
  };

  static const std::vector<Command>& Commands();
  static const Command* Find(const std::string& name);
  static void SetUpTranslations();
};

#endif
