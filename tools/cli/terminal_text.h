// Text from a device (titles, names, paths) made fit for a terminal: control
// characters and the characters that reorder a line are shown as escapes, so
// no title can move the cursor, recolour or rewrite the screen; and the
// width in terminal cells, to align columns and cut lines.
#ifndef TABFERRO_TOOLS_CLI_TERMINAL_TEXT_H
#define TABFERRO_TOOLS_CLI_TERMINAL_TEXT_H

#include <wx/string.h>

#include <cstddef>

class TerminalText {
 public:
  // "\t", "\n", "\r", "\x1b" and "\u202e" in place of the characters
  // themselves; everything else unchanged.
  static wxString Escape(const wxString& text);
  // Cells the text takes: wide East Asian characters and emoji two,
  // combining marks none. The text must be escaped already.
  static size_t Width(const wxString& text);
  // The text cut to at most width cells, ending in "…" when cut.
  static wxString Fit(const wxString& text, size_t width);
  // Whether the code point may not be printed as it is.
  static bool IsUnsafe(wxUniChar::value_type c);

 private:
  static int CharWidth(wxUniChar::value_type c);
};

#endif
