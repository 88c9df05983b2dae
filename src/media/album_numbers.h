// A song's place in its album as the device's library keeps it: numbers
// are 0 where it does not know them.
#ifndef TABFERRO_MEDIA_ALBUM_NUMBERS_H
#define TABFERRO_MEDIA_ALBUM_NUMBERS_H

#include <cstdint>

struct AlbumNumbers {
  uint32_t track_number = 0;
  uint32_t track_count = 0;
  uint32_t disc_number = 0;
  uint32_t disc_count = 0;
  uint32_t year = 0;
  bool compilation = false;  // a song of a various-artists album
};

#endif
