#include "text_table.h"

#include "terminal_text.h"

wxString TextTable::Render(bool fit) const {
  std::vector<std::vector<wxString>> lines;
  std::vector<wxString> header;
  for (const Column& column : columns_) header.push_back(column.header);
  lines.push_back(header);
  for (const std::vector<wxString>& row : rows_) {
    std::vector<wxString> cells;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const wxString cell = c < row.size() ? row[c] : wxString();
      cells.push_back(fit && columns_[c].max_width ? TerminalText::Fit(cell, columns_[c].max_width)
                                                   : cell);
    }
    lines.push_back(cells);
  }
  std::vector<size_t> widths(columns_.size(), 0);
  for (const std::vector<wxString>& cells : lines) {
    for (size_t c = 0; c < cells.size(); ++c) {
      widths[c] = std::max(widths[c], TerminalText::Width(cells[c]));
    }
  }
  wxString text;
  for (const std::vector<wxString>& cells : lines) {
    wxString line;
    for (size_t c = 0; c < cells.size(); ++c) {
      const wxString padding(' ', widths[c] - TerminalText::Width(cells[c]));
      if (c > 0) line += "  ";
      line += columns_[c].right ? padding + cells[c] : cells[c] + padding;
    }
    // No trailing blanks after the last column.
    while (line.EndsWith(" ")) line.RemoveLast();
    text += line + "\n";
  }
  return text;
}
