// How exported pictures and videos are filed by the day they were taken:
// all in one folder, or in "2024/", "2024/2024-06/" or
// "2024/2024-06/2024-06-30/" below it; and the names the options file and
// the command line give the choices.
#ifndef TABFERRO_MEDIA_DATE_FOLDERS_H
#define TABFERRO_MEDIA_DATE_FOLDERS_H

#include <string>

enum class DateFolders { kNone, kYear, kMonth, kDay };

class DateFolderNames {
 public:
  // "none", "year", "month", "day".
  static const char* Name(DateFolders folders);
  // false for any other name.
  static bool FromName(const std::string& name, DateFolders* folders);
};

#endif
