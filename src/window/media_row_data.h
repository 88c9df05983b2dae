// What a row of a content or picture list carries: the record it shows, from
// which export makes its items (never from the texts shown).
#ifndef TABFERRO_WINDOW_MEDIA_ROW_DATA_H
#define TABFERRO_WINDOW_MEDIA_ROW_DATA_H

#include <wx/clntdata.h>

#include <utility>

#include "media/media_record.h"

struct MediaRowData : public wxClientData {
  explicit MediaRowData(MediaRecord shown) : record(std::move(shown)) {}
  MediaRecord record;
};

#endif
