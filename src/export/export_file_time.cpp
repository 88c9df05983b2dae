#include "export/export_file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

int64_t ExportFileTime::Storable(int64_t seconds) {
  if (seconds < kEarliest) return kEarliest;
  if (seconds > kLatest) return kLatest;
  return seconds;
}

struct timespec ExportFileTime::Storable(const struct timespec& time) {
  const int64_t seconds = Storable(static_cast<int64_t>(time.tv_sec));
  if (seconds == time.tv_sec) return time;
  return {static_cast<time_t>(seconds), 0};
}

void ExportFileTime::Set(const std::string& path, const struct timespec& time) {
  const struct timespec stored = Storable(time);
  const struct timespec times[2] = {stored, stored};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}
