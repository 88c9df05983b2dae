#include "export/export_item_time.h"

#include <cstdio>
#include <ctime>

int64_t ExportItemTime::FromListText(const wxString& text) {
  struct tm local = {};
  char rest = 0;
  const std::string bytes = text.utf8_string();
  if (sscanf(bytes.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon,
             &local.tm_mday, &local.tm_hour, &local.tm_min, &local.tm_sec, &rest) != 6) {
    return 0;
  }
  if (local.tm_year < 1970 || local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 ||
      local.tm_mday > 31 || local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60) {
    return 0;
  }
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_isdst = -1;  // the picture's own season decides, as when the text was made
  const time_t seconds = mktime(&local);
  return seconds == static_cast<time_t>(-1) ? 0 : static_cast<int64_t>(seconds);
}
