// The date and time a picture or camera video was taken (CaptureTime):
// from the Exif data of a JPEG or HEIC picture, from the movie box of a
// video (which also gives its play time), otherwise the file's
// modification time.
#ifndef KORV_DEVICE_PICTURE_TIME_H
#define KORV_DEVICE_PICTURE_TIME_H

#include <korv_device/range_source.h>
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "capture_time.h"

namespace korv {

class FileAccess;

struct PictureTime {
  CaptureTime time;
  uint64_t duration_ms = 0;  // of a video, when its header says

  // Reads only the head of a JPEG and the header boxes of a HEIC or video.
  static PictureTime Read(FileAccess& files, const std::string& path, uint64_t size, int64_t mtime);
  // The Exif date of a JPEG held in data (never reads past it).
  static CaptureTime FromJpeg(const std::string& data);
  // The Exif date of the TIFF structure in data[start, start + length):
  // DateTimeOriginal with OffsetTimeOriginal, else DateTime with
  // OffsetTime (an edit changes DateTime).
  static CaptureTime FromTiff(const std::string& data, size_t start, size_t length);
  static CaptureTime FromHeif(const RangeSource& file);
  // Whether a file name has the extension of a camera video.
  static bool IsVideo(const std::string& path);
};

}  // namespace korv

#endif
