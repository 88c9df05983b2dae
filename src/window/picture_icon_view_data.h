// One picture of an icon view: its record, which its tile and export read,
// and the state of its thumbnail.
#ifndef TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H

#include <cstdint>
#include <utility>

#include "media/media_record.h"

class PictureIconViewData {
 public:
  PictureIconViewData(MediaRecord picture, bool is_video)
      : record(std::move(picture)), video(is_video) {}
  virtual ~PictureIconViewData() {}

  // The size of the picture's own file (a Live Photo's record counts its
  // video too).
  uint64_t OwnSize() const { return record.size - record.companion_size; }

  MediaRecord record;
  bool video = false;
  bool loaded = false;     // its thumbnail was tried (made or failed)
  bool thumbnail = false;  // and made: the tile shows it, not the placeholder
};

#endif
