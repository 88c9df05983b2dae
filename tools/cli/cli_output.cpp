#include "cli_output.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <wx/intl.h>

#include <cstdio>

#include "cli_status.h"

void CliOutput::OutUtf8(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void CliOutput::Out(const wxString& text) { OutUtf8(text.utf8_string()); }

void CliOutput::Error(const wxString& message) { ErrorText("tabferro-cli: " + message + "\n"); }

void CliOutput::ErrorText(const wxString& text) {
  // After what the standard output holds, where both go to one place.
  std::fflush(stdout);
  const std::string utf8 = text.utf8_string();
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

int CliOutput::UsageError(const wxString& message, const wxString& command) {
  Error(message);
  const wxString help =
      command.empty() ? wxString("tabferro-cli --help") : "tabferro-cli " + command + " --help";
  const std::string hint = wxString::Format(_("Try '%s'."), help).utf8_string() + "\n";
  std::fwrite(hint.data(), 1, hint.size(), stderr);
  return kStatusUsage;
}

bool CliOutput::OutIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

size_t CliOutput::TerminalWidth() {
  struct winsize size;
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

void CliOutput::Flush() { std::fflush(stdout); }
