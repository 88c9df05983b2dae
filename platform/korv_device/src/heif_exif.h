// The Exif block of a HEIC or HEIF picture, found through the file's boxes
// (HeifItems) and read with a few ranged reads: the boxes that say where
// the block is, and the block itself, lie apart from the picture data, and
// all reads of one picture together stay within kMaxBytesRead.
#ifndef KORV_DEVICE_HEIF_EXIF_H
#define KORV_DEVICE_HEIF_EXIF_H

#include <korv_device/range_source.h>
#include <stdint.h>

#include <string>

namespace korv {

class HeifExif {
 public:
  // What one picture may cost at most, whatever its size.
  static constexpr uint64_t kMaxBytesRead = 256 * 1024;
  // The first read: a camera's boxes, thumbnail and Exif block lie there.
  static constexpr uint64_t kHead = 32 * 1024;

  // The TIFF structure of the primary picture's Exif block (starting with
  // "II" or "MM"), or "" when there is none or the file cannot be read.
  static std::string Read(const RangeSource& file);
};

}  // namespace korv

#endif
