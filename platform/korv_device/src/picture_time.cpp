#include "picture_time.h"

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

CaptureTime JpegTime(FileAccess& files, const std::string& path) {
  std::string data;
  if (!files.ReadFile(path, kFirstRead, &data)) return CaptureTime();
  // The dates usually sit near the start of the Exif data, before its
  // thumbnail: read the rest of the segment only when they do not.
  CaptureTime time = PictureTime::FromJpeg(data);
  size_t tiff_start = 0;
  const size_t end = ExifSegmentEnd(data, &tiff_start);
  if (!time.known() && end > data.size() && data.size() == kFirstRead &&
      files.ReadFile(path, end < kMaxRead ? end : kMaxRead, &data))
    time = PictureTime::FromJpeg(data);
  return time;
}

}  // namespace

CaptureTime PictureTime::FromJpeg(const std::string& data) {
  size_t tiff_start = 0;
  size_t end = ExifSegmentEnd(data, &tiff_start);
  if (end == 0) return CaptureTime();
  if (end > data.size()) end = data.size();
  return FromTiff(data, tiff_start, end - tiff_start);
}

CaptureTime PictureTime::FromTiff(const std::string& data, size_t start, size_t length) {
  TiffReader tiff(data, start, length);
  if (!tiff.Valid()) return CaptureTime();
  const uint32_t ifd0 = tiff.FirstIfd();
  std::string date;
  std::string offset;
  uint32_t exif_ifd = 0;
  if (tiff.FindLong(ifd0, 0x8769, &exif_ifd) && tiff.FindAscii(exif_ifd, 0x9003, &date)) {
    tiff.FindAscii(exif_ifd, 0x9011, &offset);  // OffsetTimeOriginal
    CaptureTime time = CaptureTime::FromExif(date, offset);
    if (time.known()) return time;
  }
  offset.clear();
  if (!tiff.FindAscii(ifd0, 0x0132, &date)) return CaptureTime();
  if (exif_ifd) tiff.FindAscii(exif_ifd, 0x9010, &offset);  // OffsetTime
  return CaptureTime::FromExif(date, offset);
}

CaptureTime PictureTime::FromHeif(const RangeSource& file) {
  const std::string tiff = HeifExif::Read(file);
  return FromTiff(tiff, 0, tiff.size());
}

PictureTime PictureTime::Read(FileAccess& files, const std::string& path, uint64_t size,
                              int64_t mtime) {
  PictureTime result;
  const std::string ext = DevicePath::Extension(path);
  const RangeSource file(path, size,
                         [&files, &path](uint64_t offset, uint64_t length, std::string* data) {
                           return files.ReadRange(path, offset, length, data);
                         });
  if (ext == "jpg" || ext == "jpeg") {
    result.time = JpegTime(files, path);
  } else if (ext == "heic" || ext == "heif") {
    result.time = FromHeif(file);
    // Some programs save a JPEG under a HEIC name.
    if (!result.time.known()) result.time = JpegTime(files, path);
  } else if (IsVideo(path)) {
    const MovieHeader movie = MovieHeader::Read(file);
    result.time = CaptureTime::FromIso8601(movie.creation_date);
    if (!result.time.known() && movie.creation_time != 0)
      result.time = CaptureTime::FromInstant(movie.creation_time);
    result.duration_ms = movie.duration_ms;
  }
  if (!result.time.known()) result.time = CaptureTime::FromInstant(mtime);
  return result;
}

bool PictureTime::IsVideo(const std::string& path) {
  const std::string ext = DevicePath::Extension(path);
  return ext == "mov" || ext == "mp4" || ext == "m4v";
}

}  // namespace korv
