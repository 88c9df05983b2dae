#include "pictures/thumbnail_maker.h"

#include <korv_device/range_source.h>
#include <libheif/heif.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/exif_facts.h"
#include "pictures/heif_thumbnail.h"
#include "pictures/jpeg_thumbnail.h"
#include "pictures/video_frame.h"

namespace {

// Enough for a JPEG's Exif block, which is at most 64 KB and comes first,
// with its embedded thumbnail; and for the boxes that open a HEIF file.
constexpr uint64_t kHead = 65 * 1024;
// Formats that are decoded whole are read whole; beyond this size they
// are not worth it for a thumbnail.
constexpr uint64_t kMaxWholeRead = 256ull * 1024 * 1024;

enum class Format { kUnknown, kJpeg, kPng, kHeif, kGif, kTiff, kVideo };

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
  if (extension == "mov" || extension == "mp4" || extension == "m4v" || extension == "3gp")
    return Format::kVideo;
  return Format::kUnknown;
}

// A number of bytes at data[at] in the byte order given; 0 beyond the end.
uint32_t NumberAt(const std::string& data, size_t at, size_t bytes, bool little_endian) {
  if (at > data.size() || data.size() - at < bytes) return 0;
  uint32_t value = 0;
  for (size_t i = 0; i < bytes; ++i) {
    const uint32_t byte =
        static_cast<unsigned char>(data[at + (little_endian ? bytes - 1 - i : i)]);
    value = value << 8 | byte;
  }
  return value;
}

// The size of the first image a classic TIFF declares (the one the toolkit
// decodes); 0 when it cannot be read.
double TiffDeclaredPixels(const std::string& data) {
  const bool little = StartsWith(data, "II", 2);
  if (NumberAt(data, 2, 2, little) != 42) return 0;
  const uint32_t directory = NumberAt(data, 4, 4, little);
  const uint32_t entries = NumberAt(data, directory, 2, little);
  uint32_t width = 0;
  uint32_t height = 0;
  for (uint32_t i = 0; i < entries; ++i) {
    const size_t entry = directory + 2 + 12 * static_cast<size_t>(i);
    const uint32_t tag = NumberAt(data, entry, 2, little);
    const uint32_t type = NumberAt(data, entry + 2, 2, little);
    // A SHORT or a LONG, held in the entry itself.
    const uint32_t value = type == 3   ? NumberAt(data, entry + 8, 2, little)
                           : type == 4 ? NumberAt(data, entry + 8, 4, little)
                                       : 0;
    if (tag == 256) width = value;
    if (tag == 257) height = value;
  }
  return static_cast<double>(width) * height;
}

// The size a picture declares, which the toolkit's decoders allocate (and
// more: TIFF four bytes a pixel besides the image's three) before they
// read a pixel; 0 when it cannot be read. A few hundred kilobytes of
// compressed data can declare gigabytes.
double DeclaredPixels(Format format, const std::string& data) {
  if (format == Format::kPng) {
    return static_cast<double>(NumberAt(data, 16, 4, false)) * NumberAt(data, 20, 4, false);
  }
  return format == Format::kTiff ? TiffDeclaredPixels(data) : 0;
}

wxImage DecodeJpeg(const korv::RangeSource& source, const std::string& head, int box) {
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

wxImage DecodeWithToolkit(Format format, const korv::RangeSource& source, const std::string& head) {
  if (source.size() > kMaxWholeRead) return wxImage();
  std::string whole;
  const std::string* data = &head;
  if (head.size() < source.size()) {
    if (!source.ReadAll(&whole)) return wxImage();
    data = &whole;
  }
  const double pixels = DeclaredPixels(format, *data);
  if (pixels <= 0 || pixels > ThumbnailMaker::kMaxPixels) return wxImage();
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

wxImage ThumbnailMaker::Make(const korv::RangeSource& source, int box) {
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
    case Format::kVideo:
      image = VideoFrame::Decode(source, head, box, kMaxPixels);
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
