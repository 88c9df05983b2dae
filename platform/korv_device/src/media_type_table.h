// Which category a track of the media database belongs to, from its media
// type bits. One table per layout; the iOS values other than the song bit
// are not confirmed on real devices, so they live here and nowhere else.
#ifndef KORV_DEVICE_MEDIA_TYPE_TABLE_H
#define KORV_DEVICE_MEDIA_TYPE_TABLE_H

#include <stdint.h>

#include "category.h"

namespace korv {

class MediaTypeTable {
 public:
  // item.media_type of MediaLibrary.sqlitedb.
  static Category ForIos(uint64_t media_type);
  // Itdb_Track::mediatype of an iTunesDB (libgpod's bits).
  static Category ForIpod(uint64_t media_type);
};

}  // namespace korv

#endif
