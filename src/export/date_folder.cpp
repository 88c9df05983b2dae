#include "export/date_folder.h"

#include <ctime>

const char DateFolder::kUndated[] = "Undated";

namespace {

bool Digits(const std::string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

}  // namespace

std::string DateFolder::DateOfShownTime(const std::string& shown) {
  if (shown.size() < 10 || !Digits(shown, 0, 4) || shown[4] != '-' || !Digits(shown, 5, 2) ||
      shown[7] != '-' || !Digits(shown, 8, 2))
    return std::string();
  const int month = std::stoi(shown.substr(5, 2));
  const int day = std::stoi(shown.substr(8, 2));
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::string();
  return shown.substr(0, 10);
}

std::string DateFolder::DateOfMoment(int64_t seconds) {
  if (seconds == 0) return std::string();
  const time_t moment = static_cast<time_t>(seconds);
  struct tm local;
  if (!localtime_r(&moment, &local)) return std::string();
  char text[32];
  if (strftime(text, sizeof text, "%Y-%m-%d", &local) != 10) return std::string();
  return text;
}

std::string DateFolder::Path(DateFolders folders, const std::string& day) {
  if (folders == DateFolders::kNone) return std::string();
  if (day.empty()) return kUndated;
  const std::string year = day.substr(0, 4);
  const std::string month = day.substr(0, 7);
  if (folders == DateFolders::kYear) return year;
  if (folders == DateFolders::kMonth) return year + "/" + month;
  return year + "/" + month + "/" + day;
}
