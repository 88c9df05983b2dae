// What a QuickTime or MP4 file (.MOV, .MP4, .M4V) says of itself in its
// movie header box ("moov" / "mvhd"): when it was recorded and how long it
// plays. Only box headers and the movie header are read, a few small ranged
// reads however large the file; every box size is checked against its
// parent, so a broken or hostile file gives "unknown", never a long walk.
#ifndef KORV_DEVICE_MOVIE_HEADER_H
#define KORV_DEVICE_MOVIE_HEADER_H

#include <stdint.h>

#include "range_source.h"

namespace korv {

struct MovieHeader {
  // Seconds since 1970-01-01 UTC; 0 when the file does not say.
  int64_t creation_time = 0;
  // 0 when the file does not say.
  uint64_t duration_ms = 0;

  static MovieHeader Read(const RangeSource& file);
};

}  // namespace korv

#endif
