// Columns of text aligned for a terminal; cells are escaped already.
#ifndef TABFERRO_TOOLS_CLI_TEXT_TABLE_H
#define TABFERRO_TOOLS_CLI_TEXT_TABLE_H

#include <wx/string.h>

#include <vector>

class TextTable {
 public:
  struct Column {
    wxString header;
    bool right = false;    // numbers line up on the right
    size_t max_width = 0;  // cells kept when fitting to a terminal; 0 any
  };

  explicit TextTable(const std::vector<Column>& columns) : columns_(columns) {}
  void AddRow(const std::vector<wxString>& cells) { rows_.push_back(cells); }
  // The header and the rows, one line each. With fit, long cells are cut
  // to their column's max_width.
  wxString Render(bool fit) const;

 private:
  std::vector<Column> columns_;
  std::vector<std::vector<wxString>> rows_;
};

#endif
