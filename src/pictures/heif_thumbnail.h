// Makes a HEIC / HEIF picture small with libheif: from the thumbnail item
// the camera stored beside the picture when it is large enough, otherwise
// from the picture itself. The file's boxes (korv::HeifItems) say where
// that image lies; only the boxes and its data are read from the source,
// before libheif sees anything, so libheif never waits on the device and
// never meets a read that fails.
#ifndef TABFERRO_PICTURES_HEIF_THUMBNAIL_H
#define TABFERRO_PICTURES_HEIF_THUMBNAIL_H

#include <wx/image.h>

#include <string>

namespace korv {
class RangeSource;
}

class HeifThumbnail {
 public:
  // head: the first bytes of the picture, already read. Rotation and
  // mirroring stored with the picture are applied. An invalid image on
  // failure or when the picture is larger than max_pixels.
  static wxImage Decode(const korv::RangeSource& source, const std::string& head, int box,
                        double max_pixels);
};

#endif
