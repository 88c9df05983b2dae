// tabferro-cli: lists devices and exports their media from a script or a
// scheduled job, with the window's device library and export core.
#include <signal.h>
#include <wx/init.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli_app.h"

int main(int argc, char** argv) {
  // A closed pipe (| head) must not end an export half-way: writes to it
  // fail quietly instead.
  signal(SIGPIPE, SIG_IGN);
  // Not given the arguments: the toolkit would warn about any that are not
  // text of the locale, and has no use for them.
  wxInitializer toolkit;
  if (!toolkit.IsOk()) {
    std::fputs("tabferro-cli: the toolkit could not start\n", stderr);
    return 1;
  }
  const int status = CliApp::Run(std::vector<std::string>(argv + 1, argv + argc));
  std::fflush(stdout);
  return status;
}
