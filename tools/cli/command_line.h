// The words after the command: options ("--name", "--name VALUE",
// "--name=VALUE", "-h") anywhere among the arguments, "--" ending them.
#ifndef TABFERRO_TOOLS_CLI_COMMAND_LINE_H
#define TABFERRO_TOOLS_CLI_COMMAND_LINE_H

#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

struct CliOption {
  const char* name;  // without the leading "--"
  bool takes_value;
};

class CommandLine {
 public:
  // Parses args against the options the command knows; "--help" and "-h"
  // are known to every command. false with a message for the user on an
  // unknown, repeated or incomplete option.
  bool Parse(const std::vector<std::string>& args, const std::vector<CliOption>& known,
             wxString* error);

  bool help() const { return help_; }
  bool Has(const char* name) const { return values_.count(name) > 0; }
  // The option's value as given (UTF-8 bytes from the command line).
  std::string Value(const char* name) const;
  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  bool help_ = false;
  std::map<std::string, std::string> values_;
  std::vector<std::string> arguments_;
};

#endif
