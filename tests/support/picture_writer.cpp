#include "picture_writer.h"

#include <libexif/exif-data.h>
#include <stdlib.h>
#include <string.h>
#include <wx/imagjpeg.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/mstream.h>

#include <fstream>
#include <random>

namespace {

std::string Encode(wxImageHandler& handler, wxImage image) {
  wxMemoryOutputStream stream;
  if (!handler.SaveFile(&image, stream, false)) return std::string();
  std::string bytes(stream.GetLength(), '\0');
  stream.CopyTo(&bytes[0], bytes.size());
  return bytes;
}

// The APP1 segment of an Exif block with an orientation and a thumbnail.
std::string ExifSegment(int orientation, const std::string& thumbnail) {
  ExifData* exif = exif_data_new();
  exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
  if (orientation > 0) {
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, static_cast<ExifShort>(orientation));
    exif_entry_unref(entry);
  }
  if (!thumbnail.empty()) {
    exif->data = static_cast<unsigned char*>(malloc(thumbnail.size()));
    memcpy(exif->data, thumbnail.data(), thumbnail.size());
    exif->size = static_cast<unsigned>(thumbnail.size());
  }
  unsigned char* block = nullptr;
  unsigned size = 0;
  exif_data_save_data(exif, &block, &size);
  exif_data_unref(exif);
  std::string segment = "\xFF\xE1";
  segment += static_cast<char>(((size + 2) >> 8) & 0xFF);
  segment += static_cast<char>((size + 2) & 0xFF);
  segment.append(reinterpret_cast<const char*>(block), size);
  free(block);
  return segment;
}

}  // namespace

wxImage PictureWriter::Halves(int width, int height, const wxColour& left, const wxColour& right,
                              int noise) {
  wxImage image(width, height, false);
  std::mt19937 random(static_cast<unsigned>(width * 31 + height));
  std::uniform_int_distribution<int> grain(-noise, noise);
  unsigned char* pixel = image.GetData();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const wxColour& colour = x < width / 2 ? left : right;
      for (unsigned char channel : {colour.Red(), colour.Green(), colour.Blue()}) {
        const int value = channel + (noise > 0 ? grain(random) : 0);
        *pixel++ = static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value);
      }
    }
  }
  return image;
}

std::string PictureWriter::Jpeg(const wxImage& image, int orientation, const wxImage& thumbnail,
                                int quality) {
  wxJPEGHandler jpeg;
  wxImage copy = image;
  copy.SetOption(wxIMAGE_OPTION_QUALITY, quality);
  std::string bytes = Encode(jpeg, copy);
  if (orientation == 0 && !thumbnail.IsOk()) return bytes;
  const std::string small = thumbnail.IsOk() ? Encode(jpeg, thumbnail) : std::string();
  // Right after the start-of-image marker, where cameras put it.
  return bytes.substr(0, 2) + ExifSegment(orientation, small) + bytes.substr(2);
}

std::string PictureWriter::Png(const wxImage& image) {
  wxPNGHandler png;
  return Encode(png, image);
}

std::string PictureWriter::Tiff(const wxImage& image) {
  wxTIFFHandler tiff;
  return Encode(tiff, image);
}

std::string PictureWriter::WhiteTiff(uint32_t width, uint32_t height) {
  std::string tiff("II*\0", 4);
  auto number = [&tiff](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) tiff += static_cast<char>(value >> (8 * i) & 0xFF);
  };
  number(8, 4);  // the directory follows
  const uint16_t kShort = 3;
  const uint16_t kLong = 4;
  const struct {
    uint16_t tag;
    uint16_t type;
    uint32_t value;
  } entries[] = {
      {256, kLong, width},               // image width
      {257, kLong, height},              // image length
      {258, kShort, 1},                  // bits per sample
      {259, kShort, 32773},              // compression: PackBits
      {262, kShort, 0},                  // white is zero
      {273, kLong, 8 + 2 + 9 * 12 + 4},  // the strip's offset: after the directory
      {277, kShort, 1},                  // samples per pixel
      {278, kLong, height},              // rows per strip: one strip
      {279, kLong, 0},                   // the strip's size, filled in below
  };
  number(sizeof entries / sizeof entries[0], 2);
  size_t strip_size_at = 0;
  for (const auto& entry : entries) {
    if (entry.tag == 279) strip_size_at = tiff.size() + 8;
    number(entry.tag, 2);
    number(entry.type, 2);
    number(1, 4);
    number(entry.value, entry.type == kShort ? 2 : 4);
    if (entry.type == kShort) number(0, 2);
  }
  number(0, 4);  // no next directory
  const size_t strip = tiff.size();
  // Each row: runs of at most 128 zero bytes, two bytes each.
  std::string row;
  for (uint32_t left = (width + 7) / 8; left > 0;) {
    const uint32_t run = left < 128 ? left : 128;
    row += static_cast<char>(257 - run);
    row += '\0';
    left -= run;
  }
  for (uint32_t y = 0; y < height; ++y) tiff += row;
  const uint32_t strip_size = static_cast<uint32_t>(tiff.size() - strip);
  for (int i = 0; i < 4; ++i)
    tiff[strip_size_at + i] = static_cast<char>(strip_size >> (8 * i) & 0xFF);
  return tiff;
}

bool PictureWriter::Gif(const wxImage& image, const std::string& path) {
  const std::string png = path + ".source.png";
  if (!Write(png, Png(image))) return false;
  const bool ok = system(("convert '" + png + "' 'gif:" + path + "' >/dev/null 2>&1").c_str()) == 0;
  remove(png.c_str());
  return ok;
}

bool PictureWriter::Heic(const wxImage& image, const std::string& path, int thumbnail) {
  const std::string png = path + ".source.png";
  if (!Write(png, Png(image))) return false;
  std::string command = "heif-enc --quality 80 -o '" + path + "'";
  if (thumbnail > 0) command += " -t " + std::to_string(thumbnail);
  command += " '" + png + "' >/dev/null 2>&1";
  const bool ok = system(command.c_str()) == 0;
  remove(png.c_str());
  return ok;
}

bool PictureWriter::Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  return static_cast<bool>(out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
}
