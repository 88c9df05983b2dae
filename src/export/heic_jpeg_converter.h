// Turns an exported HEIC / HEIF picture into a JPEG that any program opens:
// libheif decodes it with its rotation, mirroring and crop applied, and
// libjpeg-turbo writes it at quality 92. The picture's Exif block goes into
// the JPEG unchanged but for its orientation, which becomes 1 (the pixels
// already stand upright; a viewer must not turn them again), and its pixel
// dimensions, which become the JPEG's. A colour profile stored as ICC data
// goes along. The JPEG takes the source file's access and modification
// times.
#ifndef TABFERRO_EXPORT_HEIC_JPEG_CONVERTER_H
#define TABFERRO_EXPORT_HEIC_JPEG_CONVERTER_H

#include <wx/string.h>

#include <cstdint>
#include <string>

class HeicJpegConverter {
 public:
  enum class Outcome {
    kConverted,
    kUnreadable,    // not a picture libheif can decode
    kTooLarge,      // more pixels than kMaxPixels, or a side longer than a JPEG's
    kExifTooLarge,  // the Exif block does not fit in a JPEG's APP1 segment
    kWriteFailed,   // writing the JPEG failed; the errno is given
  };

  static constexpr int kQuality = 92;
  // A hostile file may declare any size; decoding one is refused above
  // this many pixels (about 300 MB decoded). Phones take at most 48
  // megapixels, panoramas about 63.
  static constexpr uint64_t kMaxPixels = 100000000;

  // Whether an exported file with this extension (any case) is converted.
  static bool Converts(const std::string& extension);
  // Writes the JPEG of the picture at source to target, which must not
  // exist yet. On failure nothing is left at target and error holds the
  // errno of a kWriteFailed.
  static Outcome Convert(const std::string& source, const std::string& target, int* error);
  // Why a conversion failed, for the export's report.
  static wxString Reason(Outcome outcome, int error);
};

#endif
