#include "common/thumbnail_maker.h"

#include <libheif/heif.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "common/exif_facts.h"
#include "common/heif_thumbnail.h"
#include "common/jpeg_thumbnail.h"
#include "common/picture_source.h"

namespace {

// Enough for a JPEG's Exif block, which is at most 64 KB and comes first,
// with its embedded thumbnail; and for the boxes that open a HEIF file.
constexpr uint64_t kHead = 65 * 1024;
// Formats that are decoded whole are read whole; beyond this size they
// are not worth it for a thumbnail.
constexpr uint64_t kMaxWholeRead = 256ull * 1024 * 1024;

enum class Format { kUnknown, kJpeg, kPng, kHeif, kGif, kTiff };

bool StartsWith(const std::string& data, const char* prefix, size_t length, size_t at = 0) {
  return data.size() >= at + length && data.compare(at, length, prefix, length) == 0;
}

Format FormatOfContent(const std::string& head) {
  if (StartsWith(head, "\xFF\xD8\xFF", 3)) return Format::kJpeg;
  if (StartsWith(head, "\x89PNG\r\n\x1A\n", 8)) return Format::kPng;
  if (StartsWith(head, "GIF87a", 6) || StartsWith(head, "GIF89a", 6)) return Format::kGif;
  if (StartsWith(head, "II*\0", 4) || StartsWith(head, "MM\0*", 4)) return Format::kTiff;
  if (StartsWith(head, "ftyp", 4, 4)) {
    const auto brand = heif_check_filetype(reinterpret_cast<const uint8_t*>(head.data()),
                                           static_cast<int>(std::min<size_t>(head.size(), 64)));
    if (brand == heif_filetype_yes_supported) return Format::kHeif;
  }
  return Format::kUnknown;
}

// For content that says nothing clear; the decoder then decides.
Format FormatOfName(const std::string& name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return Format::kUnknown;
  std::string extension = name.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "jpg" || extension == "jpeg") return Format::kJpeg;
  if (extension == "png") return Format::kPng;
  if (extension == "heic" || extension == "heif" || extension == "hif") return Format::kHeif;
  if (extension == "gif") return Format::kGif;
  if (extension == "tif" || extension == "tiff") return Format::kTiff;
  return Format::kUnknown;
}

uint32_t BigEndian32(const std::string& data, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(data[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8) |
         static_cast<unsigned char>(data[at + 3]);
}

bool PixelsAcceptable(double pixels) { return pixels > 0 && pixels <= ThumbnailMaker::kMaxPixels; }

// The picture's size from its header where the toolkit's decoders would
// otherwise allocate first and ask later; true when it is acceptable.
bool SizeAcceptable(Format format, const std::string& head) {
  if (format == Format::kPng && head.size() >= 24) {
    return PixelsAcceptable(static_cast<double>(BigEndian32(head, 16)) * BigEndian32(head, 20));
  }
  return format == Format::kTiff;  // TIFF: bounded by the file size read
}

wxImage DecodeJpeg(const PictureSource& source, const std::string& head, int box) {
  const ExifFacts facts = ExifFacts::FromJpegHead(head);
  wxImage image;
  if (!facts.thumbnail.empty()) {
    int width = facts.width;
    int height = facts.height;
    if (width <= 0 || height <= 0) JpegThumbnail::ReadSize(head, &width, &height);
    wxImage small = JpegThumbnail::Decode(facts.thumbnail, box, ThumbnailMaker::kMaxPixels);
    // Large enough, and not letterboxed (some cameras pad a wide picture's
    // thumbnail to 4:3 with black bars).
    const bool large_enough = small.IsOk() && std::max(small.GetWidth(), small.GetHeight()) >= box;
    const bool same_shape =
        large_enough && (width <= 0 || height <= 0 ||
                         std::fabs(static_cast<double>(small.GetWidth()) / small.GetHeight() -
                                   static_cast<double>(width) / height) <
                             0.03 * static_cast<double>(width) / height);
    if (same_shape) image = small;
  }
  if (!image.IsOk()) {
    std::string whole;
    if (source.size() > kMaxWholeRead) return wxImage();
    const std::string* data = &head;
    if (head.size() < source.size()) {
      if (!source.ReadAll(&whole)) return wxImage();
      data = &whole;
    }
    image = JpegThumbnail::Decode(*data, box, ThumbnailMaker::kMaxPixels);
  }
  if (!image.IsOk()) return image;
  return ThumbnailMaker::Upright(image, facts.orientation);
}

wxImage DecodeWithToolkit(Format format, const PictureSource& source, const std::string& head) {
  if (!SizeAcceptable(format, head) || source.size() > kMaxWholeRead) return wxImage();
  std::string whole;
  const std::string* data = &head;
  if (head.size() < source.size()) {
    if (!source.ReadAll(&whole)) return wxImage();
    data = &whole;
  }
  wxMemoryInputStream stream(data->data(), data->size());
  wxImage image;
  // Handlers of our own: the global list is the user-interface thread's.
  wxPNGHandler png;
  wxTIFFHandler tiff;
  wxImageHandler* handler = format == Format::kPng ? static_cast<wxImageHandler*>(&png)
                                                   : static_cast<wxImageHandler*>(&tiff);
  wxLogNull quiet;  // a broken file is a placeholder, not a message box
  if (!handler->LoadFile(&image, stream, false) || !image.IsOk()) return wxImage();
  return image;
}

}  // namespace

wxImage ThumbnailMaker::Make(const PictureSource& source, int box) {
  if (source.size() == 0) return wxImage();
  std::string head;
  if (!source.Read(0, std::min(source.size(), kHead), &head) || head.empty()) return wxImage();
  Format format = FormatOfContent(head);
  if (format == Format::kUnknown) format = FormatOfName(source.name());
  wxImage image;
  switch (format) {
    case Format::kJpeg:
      image = DecodeJpeg(source, head, box);
      break;
    case Format::kHeif:
      image = HeifThumbnail::Decode(source, head, box, kMaxPixels);
      break;
    case Format::kPng:
    case Format::kTiff:
      image = DecodeWithToolkit(format, source, head);
      break;
    case Format::kGif:
      // The toolkit's GIF decoder writes out of bounds on some broken
      // files (found by fuzzing), and a phone's camera writes no GIF: a
      // GIF keeps its placeholder rather than risk the program.
      break;
    case Format::kUnknown:
      break;
  }
  if (!image.IsOk()) return image;
  return Fit(image, box);
}

wxImage ThumbnailMaker::Upright(const wxImage& image, int orientation) {
  switch (orientation) {
    case 2:
      return image.Mirror(true);
    case 3:
      return image.Rotate180();
    case 4:
      return image.Mirror(false);
    case 5:
      return image.Rotate90(true).Mirror(true);
    case 6:
      return image.Rotate90(true);
    case 7:
      return image.Rotate90(false).Mirror(true);
    case 8:
      return image.Rotate90(false);
    default:
      return image;
  }
}

wxImage ThumbnailMaker::Fit(const wxImage& image, int box) {
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  if (width <= box && height <= box) return image;
  const double scale = static_cast<double>(box) / std::max(width, height);
  const int fitted_width = std::max(1, static_cast<int>(std::lround(width * scale)));
  const int fitted_height = std::max(1, static_cast<int>(std::lround(height * scale)));
  return image.Scale(fitted_width, fitted_height, wxIMAGE_QUALITY_BOX_AVERAGE);
}
