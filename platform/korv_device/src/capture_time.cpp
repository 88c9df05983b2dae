#include "capture_time.h"

#include <stdio.h>
#include <time.h>

namespace korv {

namespace {

// Reads digits into value; false unless all of them are digits.
bool Digits(const std::string& text, size_t at, size_t count, int* value) {
  if (text.size() < at + count) return false;
  *value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    *value = *value * 10 + (text[i] - '0');
  }
  return true;
}

// "YYYY?MM?DD?HH:MM:SS" at the start of text, with date_separator between
// the date's fields and middle before the time.
bool ReadFields(const std::string& text, char date_separator, char middle, int fields[6]) {
  static const size_t kAt[6] = {0, 5, 8, 11, 14, 17};
  static const size_t kLength[6] = {4, 2, 2, 2, 2, 2};
  if (text.size() < 19 || text[4] != date_separator || text[7] != date_separator ||
      text[10] != middle || text[13] != ':' || text[16] != ':')
    return false;
  for (int i = 0; i < 6; ++i)
    if (!Digits(text, kAt[i], kLength[i], &fields[i])) return false;
  return true;
}

// "+HH:MM", "+HHMM" or "Z" at text[at..]; false for anything else.
bool ReadOffset(const std::string& text, size_t at, int* seconds) {
  if (text.size() == at + 1 && text[at] == 'Z') {
    *seconds = 0;
    return true;
  }
  if (text.size() < at + 5 || (text[at] != '+' && text[at] != '-')) return false;
  const bool colon = text[at + 3] == ':';
  int hours = 0;
  int minutes = 0;
  if (!Digits(text, at + 1, 2, &hours) || !Digits(text, at + (colon ? 4 : 3), 2, &minutes) ||
      text.size() != at + (colon ? 6 : 5) || hours > 14 || minutes > 59)
    return false;
  *seconds = (hours * 3600 + minutes * 60) * (text[at] == '-' ? -1 : 1);
  return true;
}

bool LeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool Possible(const int f[6]) {
  static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (f[0] < 1 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > kDays[f[1] - 1]) return false;
  if (f[1] == 2 && f[2] == 29 && !LeapYear(f[0])) return false;
  return f[3] <= 23 && f[4] <= 59 && f[5] <= 60;
}

}  // namespace

CaptureTime CaptureTime::FromInstant(int64_t seconds) {
  CaptureTime time;
  const time_t t = static_cast<time_t>(seconds);
  struct tm local;
  if (!localtime_r(&t, &local)) return time;
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  time.text = text;
  time.instant = seconds;
  return time;
}

CaptureTime CaptureTime::FromFields(const int f[6], bool has_offset, int offset_seconds) {
  CaptureTime time;
  if (!Possible(f)) return time;
  struct tm wall = {};
  wall.tm_year = f[0] - 1900;
  wall.tm_mon = f[1] - 1;
  wall.tm_mday = f[2];
  wall.tm_hour = f[3];
  wall.tm_min = f[4];
  wall.tm_sec = f[5];
  if (has_offset) {
    time.instant = static_cast<int64_t>(timegm(&wall)) - offset_seconds;
  } else {
    // The file does not say where: this computer's zone, and its rule
    // for daylight saving on that day.
    wall.tm_isdst = -1;
    const time_t local = mktime(&wall);
    if (local == static_cast<time_t>(-1)) return time;
    time.instant = static_cast<int64_t>(local);
  }
  char text[32];
  snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f[0], f[1], f[2], f[3], f[4], f[5]);
  time.text = text;
  return time;
}

CaptureTime CaptureTime::FromExif(const std::string& date, const std::string& offset) {
  int fields[6];
  int seconds = 0;
  if (!ReadFields(date, ':', ' ', fields)) return CaptureTime();
  // An offset left blank ("   :  ") says nothing, as a missing one.
  const bool has_offset = ReadOffset(offset, 0, &seconds);
  return FromFields(fields, has_offset, seconds);
}

CaptureTime CaptureTime::FromIso8601(const std::string& text) {
  int fields[6];
  int seconds = 0;
  if (!ReadFields(text, '-', 'T', fields)) return CaptureTime();
  // Fractions of a second may follow the seconds.
  size_t at = 19;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  }
  if (!ReadOffset(text, at, &seconds)) return CaptureTime();
  return FromFields(fields, true, seconds);
}

}  // namespace korv
