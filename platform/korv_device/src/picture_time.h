// The date and time a picture was taken, as the text the lists show
// ("2024-05-01 14:03:59"): from the JPEG's Exif data when it has any,
// otherwise the file's modification time (local time).
#ifndef KORV_DEVICE_PICTURE_TIME_H
#define KORV_DEVICE_PICTURE_TIME_H

#include <stdint.h>

#include <string>

namespace korv {

class FileAccess;

class PictureTime {
 public:
  static std::string Read(FileAccess& files, const std::string& path, int64_t mtime);
  // The Exif date of a JPEG held in data, or "" (never reads past it).
  static std::string FromJpeg(const std::string& data);
  static std::string FromTime(int64_t seconds);
};

}  // namespace korv

#endif
