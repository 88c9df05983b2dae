// Where tabferro-cli writes: results to the standard output, messages to the
// standard error, both as UTF-8.
#ifndef TABFERRO_TOOLS_CLI_CLI_OUTPUT_H
#define TABFERRO_TOOLS_CLI_CLI_OUTPUT_H

#include <wx/string.h>

#include <string>

class CliOutput {
 public:
  static void Out(const wxString& text);
  static void OutUtf8(const std::string& text);
  // "tabferro-cli: message" and a new line, on the standard error.
  static void Error(const wxString& message);
  // Text as it is on the standard error.
  static void ErrorText(const wxString& text);
  // The same, followed by where to read the command's help; returns the
  // usage status.
  static int UsageError(const wxString& message, const wxString& command);
  // Whether the standard output is a terminal.
  static bool OutIsTerminal();
  // The terminal's width in cells, 80 when unknown.
  static size_t TerminalWidth();
  static void Flush();
};

#endif
