#include "picture_time.h"

#include <time.h>

#include "device_path.h"
#include "file_access.h"
#include "heif_exif.h"
#include "movie_header.h"
#include "tiff_reader.h"

namespace korv {

namespace {

// Exif data sits in an APP1 segment at the start of the file.
constexpr uint64_t kFirstRead = 4096;
constexpr uint64_t kMaxRead = 128 * 1024;

// "YYYY:MM:DD HH:MM:SS" to "YYYY-MM-DD HH:MM:SS"; "" when it is not a date.
std::string ExifDate(const std::string& text) {
  if (text.size() < 19) return std::string();
  static const char kShape[] = "dddd:dd:dd dd:dd:dd";
  for (size_t i = 0; i < 19; ++i) {
    char c = text[i];
    if (kShape[i] == 'd' ? (c < '0' || c > '9') : c != kShape[i]) return std::string();
  }
  if (text.compare(0, 4, "0000") == 0) return std::string();
  std::string date = text.substr(0, 19);
  date[4] = '-';
  date[7] = '-';
  return date;
}

// Where the Exif segment ends, or 0 when the data holds none.
size_t ExifSegmentEnd(const std::string& data, size_t* tiff_start) {
  if (data.size() < 4 || static_cast<uint8_t>(data[0]) != 0xFF ||
      static_cast<uint8_t>(data[1]) != 0xD8)
    return 0;
  size_t pos = 2;
  while (pos + 4 <= data.size()) {
    if (static_cast<uint8_t>(data[pos]) != 0xFF) return 0;
    uint8_t marker = static_cast<uint8_t>(data[pos + 1]);
    if (marker == 0xFF) {
      ++pos;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return 0;
    size_t length = static_cast<uint8_t>(data[pos + 2]) << 8 | static_cast<uint8_t>(data[pos + 3]);
    if (length < 2) return 0;
    if (marker == 0xE1 && length >= 8 && pos + 10 <= data.size() &&
        data.compare(pos + 4, 6, std::string("Exif\0\0", 6)) == 0) {
      *tiff_start = pos + 10;
      return pos + 2 + length;
    }
    pos += 2 + length;
  }
  return 0;
}

}  // namespace

std::string PictureTime::FromJpeg(const std::string& data) {
  size_t tiff_start = 0;
  size_t end = ExifSegmentEnd(data, &tiff_start);
  if (end == 0) return std::string();
  if (end > data.size()) end = data.size();
  return FromTiff(data, tiff_start, end - tiff_start);
}

std::string PictureTime::FromTiff(const std::string& data, size_t start, size_t length) {
  TiffReader tiff(data, start, length);
  if (!tiff.Valid()) return std::string();
  uint32_t ifd0 = tiff.FirstIfd();
  std::string text;
  uint32_t exif_ifd = 0;
  if (tiff.FindLong(ifd0, 0x8769, &exif_ifd) && tiff.FindAscii(exif_ifd, 0x9003, &text)) {
    std::string date = ExifDate(text);
    if (!date.empty()) return date;
  }
  if (tiff.FindAscii(ifd0, 0x0132, &text)) return ExifDate(text);
  return std::string();
}

std::string PictureTime::FromHeif(const RangeSource& file) {
  const std::string tiff = HeifExif::Read(file);
  return FromTiff(tiff, 0, tiff.size());
}

std::string PictureTime::FromTime(int64_t seconds) {
  time_t t = static_cast<time_t>(seconds);
  struct tm local;
  if (!localtime_r(&t, &local)) return std::string();
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

PictureTime PictureTime::Read(FileAccess& files, const std::string& path, uint64_t size,
                              int64_t mtime) {
  PictureTime result;
  const std::string ext = DevicePath::Extension(path);
  if (ext == "jpg" || ext == "jpeg") {
    std::string data;
    if (files.ReadFile(path, kFirstRead, &data)) {
      // The dates usually sit near the start of the Exif data, before its
      // thumbnail: read the rest of the segment only when they do not.
      result.text = FromJpeg(data);
      size_t tiff_start = 0;
      size_t end = ExifSegmentEnd(data, &tiff_start);
      if (result.text.empty() && end > data.size() && data.size() == kFirstRead) {
        files.ReadFile(path, end < kMaxRead ? end : kMaxRead, &data);
        result.text = FromJpeg(data);
      }
    }
  } else if (ext == "heic" || ext == "heif" || IsVideo(path)) {
    RangeSource file;
    file.size = size;
    file.read = [&files, &path](uint64_t offset, uint64_t length, std::string* data) {
      return files.ReadRange(path, offset, length, data);
    };
    if (IsVideo(path)) {
      const MovieHeader movie = MovieHeader::Read(file);
      if (movie.creation_time != 0) result.text = FromTime(movie.creation_time);
      result.duration_ms = movie.duration_ms;
    } else {
      result.text = FromHeif(file);
    }
  }
  if (result.text.empty()) result.text = FromTime(mtime);
  return result;
}

bool PictureTime::IsVideo(const std::string& path) {
  const std::string ext = DevicePath::Extension(path);
  return ext == "mov" || ext == "mp4" || ext == "m4v";
}

}  // namespace korv
