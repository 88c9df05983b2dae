// What a QuickTime or MP4 file (.MOV, .MP4, .M4V) says of itself in its
// movie box ("moov"): when it was recorded and how long it plays, from the
// movie header ("mvhd"), and the recording time with its offset from UTC
// that a phone adds to the movie's metadata ("meta" with "keys" and
// "ilst": com.apple.quicktime.creationdate). Only box headers, the movie
// header and that metadata are read, a few small ranged reads however
// large the file; every box size is checked against its parent, so a
// broken or hostile file gives "unknown", never a long walk.
#ifndef KORV_DEVICE_MOVIE_HEADER_H
#define KORV_DEVICE_MOVIE_HEADER_H

#include <korv_device/range_source.h>
#include <stdint.h>

#include <string>

namespace korv {

struct MovieHeader {
  // Seconds since 1970-01-01 UTC; 0 when the file does not say.
  int64_t creation_time = 0;
  // 0 when the file does not say.
  uint64_t duration_ms = 0;
  // The value of com.apple.quicktime.creationdate ("2023-09-22T18:34:05+0200"),
  // or "".
  std::string creation_date;

  static MovieHeader Read(const RangeSource& file);
};

}  // namespace korv

#endif
