// Makes the thumbnail of one picture: recognises the format by its content
// (or, failing that, by its extension in any case), takes the shortest way
// to a small image (the camera's own thumbnail, a scaled decode), turns it
// upright and fits it into a square box with its proportions kept.
#ifndef TABFERRO_PICTURES_THUMBNAIL_MAKER_H
#define TABFERRO_PICTURES_THUMBNAIL_MAKER_H

#include <wx/image.h>

namespace korv {
class RangeSource;
}

class ThumbnailMaker {
 public:
  // Pictures larger than this many pixels are refused: a damaged or
  // hostile header must not make the program allocate gigabytes.
  static constexpr double kMaxPixels = 120e6;
  // A box that takes a phone's picture whole (48 MP is 8064 pixels wide),
  // so its pixel size is its own: the preview's.
  static constexpr int kWholePicture = 8192;

  // An image whose longer side is box pixels (or less, for a picture
  // smaller than the box); invalid when no thumbnail could be made.
  static wxImage Make(const korv::RangeSource& source, int box);

  // Turns an image the way Exif orientation 1 to 8 says.
  static wxImage Upright(const wxImage& image, int orientation);
  // Scales an image down to fit a box x box square, proportions kept.
  static wxImage Fit(const wxImage& image, int box);
};

#endif
