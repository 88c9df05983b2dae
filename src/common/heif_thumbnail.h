// Makes a HEIC / HEIF picture small with libheif: from the thumbnail item
// the camera stored beside the picture when it is large enough, otherwise
// from the picture itself. libheif reads the file through a window onto the
// source, so only the boxes it needs and the chosen image's data are read.
#ifndef TABFERRO_COMMON_HEIF_THUMBNAIL_H
#define TABFERRO_COMMON_HEIF_THUMBNAIL_H

#include <wx/image.h>

#include <string>

class PictureSource;

class HeifThumbnail {
 public:
  // head: the first bytes of the picture, already read. Rotation and
  // mirroring stored with the picture are applied. An invalid image on
  // failure or when the picture is larger than max_pixels.
  static wxImage Decode(const PictureSource& source, const std::string& head, int box,
                        double max_pixels);
};

#endif
