// An export's outcome counted in items as the device's lists count them: a
// Live Photo (a picture and its video) is one item.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_COUNTS_H
#define TABFERRO_EXPORT_EXPORT_ITEM_COUNTS_H

#include <cstddef>

struct ExportItemCounts {
  size_t items = 0;          // in the request
  size_t exported = 0;       // arrived, at least one of their files new
  size_t already_there = 0;  // skipped: all their files were in the folder
  size_t converted = 0;      // of exported: a HEIC picture saved as JPEG
  size_t failed = 0;         // at least one of their files did not arrive
};

#endif
