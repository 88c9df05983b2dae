// Runs the staged tabferro-cli as a child process, with the test's HOME and
// XDG folders, and collects what it wrote and its exit status.
#ifndef TABFERRO_TESTS_CLI_CLI_RUNNER_H
#define TABFERRO_TESTS_CLI_CLI_RUNNER_H

#include <string>
#include <vector>

struct CliResult {
  // The exit status; 128 + n when signal n ended the program, -1 when it
  // could not run.
  int status = -1;
  std::string out;
  std::string err;
};

class CliRunner {
 public:
  // The staged program: <installation>/bin/tabferro-cli.
  static std::string Program();

  // Output to pipes (not a terminal).
  static CliResult Run(const std::vector<std::string>& args);
  // The standard output on a terminal columns wide; out holds what the
  // terminal received.
  static CliResult RunOnTerminal(const std::vector<std::string>& args, int columns);
  // Sends signal_number once the standard output holds marker, then waits.
  static CliResult RunAndSignal(const std::vector<std::string>& args, const std::string& marker,
                                int signal_number);
};

#endif
