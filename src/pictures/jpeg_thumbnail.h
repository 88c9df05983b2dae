// Decodes a JPEG small: libjpeg-turbo scales it down while it decodes
// (1/2, 1/4 or 1/8 of the size), so a 12-megapixel photo costs a fraction
// of a full decode.
#ifndef TABFERRO_PICTURES_JPEG_THUMBNAIL_H
#define TABFERRO_PICTURES_JPEG_THUMBNAIL_H

#include <wx/image.h>

#include <string>

class JpegThumbnail {
 public:
  // The picture at the smallest scale whose longer side is still at least
  // box pixels (or at full size when it is smaller). An invalid image when
  // the data is not a whole JPEG, or the picture is larger than
  // max_pixels (a hostile header must not make us allocate gigabytes).
  static wxImage Decode(const std::string& jpeg, int box, double max_pixels);
  // The size written in the frame header, when data (the head of a file)
  // reaches it.
  static bool ReadSize(const std::string& data, int* width, int* height);
};

#endif
