// The Exif block of a HEIC or HEIF picture, as libheif finds it from the
// file's boxes. The file is read through ranged reads in chunks, and no
// more than a bounded number of bytes in all: the boxes that say where the
// Exif block is, and the block itself, sit apart from the picture data.
#ifndef KORV_DEVICE_HEIF_EXIF_H
#define KORV_DEVICE_HEIF_EXIF_H

#include <string>

#include "range_source.h"

namespace korv {

class HeifExif {
 public:
  // The TIFF structure of the primary picture's Exif block (starting with
  // "II" or "MM"), or "" when there is none or the file cannot be read.
  static std::string Read(const RangeSource& file);
};

}  // namespace korv

#endif
