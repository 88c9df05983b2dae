// The time an exported file is given when it is not the device file's own:
// a picture's or video's capture time, as the list shows it.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_TIME_H
#define TABFERRO_EXPORT_EXPORT_ITEM_TIME_H

#include <wx/string.h>

#include <cstdint>

class ExportItemTime {
 public:
  // "2024-05-01 14:03:59" in local time (the lists' form), as seconds since
  // the epoch; 0 when text is not such a time.
  static int64_t FromListText(const wxString& text);
};

#endif
