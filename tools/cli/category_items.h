// The items of a category as the list command shows them: the values the
// window's lists show, kept raw (milliseconds, bytes) for --json.
#ifndef TABFERRO_TOOLS_CLI_CATEGORY_ITEMS_H
#define TABFERRO_TOOLS_CLI_CATEGORY_ITEMS_H

#include <wx/string.h>

#include <cstdint>
#include <vector>

#include "category_selection.h"

struct ListedItem {
  wxString title;  // a picture's display name for pictures
  wxString time;   // as the window shows it
  bool has_duration = false;
  uint64_t milliseconds = 0;
  bool has_size = false;  // books carry no size
  uint64_t size = 0;
  wxString genre;
  wxString artist;
  wxString album;
  wxString path;   // on the device
  wxString group;  // the catalog or playlist it belongs to
};

class CategoryItems {
 public:
  static std::vector<ListedItem> From(const CategorySelection& selection);

 private:
  static ListedItem Media(plist_t item);
  static ListedItem Book(plist_t item);
  static ListedItem VoiceMemo(plist_t item);
  static ListedItem Picture(plist_t item);
};

#endif
