// Writes pictures as cameras do, for thumbnail tests and benchmarks: JPEGs
// with an Exif block (orientation, embedded thumbnail), PNG, TIFF, and GIF and
// HEIC files through convert and heif-enc (with or without a thumbnail
// item).
#ifndef TABFERRO_TESTS_PICTURE_WRITER_H
#define TABFERRO_TESTS_PICTURE_WRITER_H

#include <wx/colour.h>
#include <wx/image.h>

#include <string>

class PictureWriter {
 public:
  // width x height, the left half in one colour and the right half in
  // another, so that a test can tell which way up a thumbnail stands;
  // noise > 0 adds that much random grain (realistic file sizes).
  static wxImage Halves(int width, int height, const wxColour& left, const wxColour& right,
                        int noise = 0);
  // A JPEG of image; with an Exif block when orientation is not 0 or a
  // thumbnail is given (embedded as the Exif thumbnail).
  static std::string Jpeg(const wxImage& image, int orientation = 0,
                          const wxImage& thumbnail = wxImage(), int quality = 85);
  static std::string Png(const wxImage& image);
  static std::string Tiff(const wxImage& image);
  // A white TIFF of one bit a pixel, compressed (PackBits) to a few hundred
  // kilobytes even when it declares hundreds of megapixels.
  static std::string WhiteTiff(uint32_t width, uint32_t height);
  // A GIF made by ImageMagick's convert.
  static bool Gif(const wxImage& image, const std::string& path);
  // A HEIC file of image made by heif-enc; thumbnail: the longer side of a
  // thumbnail item, 0 for none.
  static bool Heic(const wxImage& image, const std::string& path, int thumbnail);
  static bool Write(const std::string& path, const std::string& bytes);
};

#endif
