// The date folders pictures and videos are filed in (see DateFolders).
#ifndef TABFERRO_EXPORT_DATE_FOLDER_H
#define TABFERRO_EXPORT_DATE_FOLDER_H

#include <cstdint>
#include <string>

#include "media/date_folders.h"

class DateFolder {
 public:
  // Where pictures of no known date go. Not translated: a later run in
  // another language must find them again.
  static const char kUndated[];

  // "2024-06-30" of a time as the lists show it ("2024-06-30 14:03:59"); ""
  // when it does not start with a possible date.
  static std::string DateOfShownTime(const std::string& shown);
  // The day of a moment (seconds since 1970 UTC) in this computer's zone;
  // "" for 0.
  static std::string DateOfMoment(int64_t seconds);
  // The folder below the export folder for a day "2024-06-30" ("" for none):
  // "" for kNone, kUndated for no day.
  static std::string Path(DateFolders folders, const std::string& day);
};

#endif
