// The modification time an exported file is given, as the disk will keep
// it: a nightly export that skips what is there finds a file again by its
// time, so the time it sets must be the one the disk gives back.
#ifndef TABFERRO_EXPORT_EXPORT_FILE_TIME_H
#define TABFERRO_EXPORT_EXPORT_FILE_TIME_H

#include <time.h>

#include <cstdint>
#include <string>

class ExportFileTime {
 public:
  // FAT and exFAT keep 1980 to 2107 and wrap or clamp what lies outside,
  // ext4 stops in 2446: a time is kept within the years every one of them
  // keeps, a day inside for their local time.
  static constexpr int64_t kEarliest = 315619200;  // 1980-01-02 00:00:00 UTC
  static constexpr int64_t kLatest = 4354646400;   // 2107-12-30 00:00:00 UTC
  static int64_t Storable(int64_t seconds);
  static struct timespec Storable(const struct timespec& time);

  // Gives path the modification time Storable(time), and the same access
  // time: FUSE file systems ignore a time set without both. Best effort,
  // like the device library's own: a disk that keeps no times still gets
  // the file.
  static void Set(const std::string& path, const struct timespec& time);
};

#endif
