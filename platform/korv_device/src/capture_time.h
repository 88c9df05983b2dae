// When a picture or video was taken, in the two forms the program needs:
// the wall-clock time where it was taken, as the lists show it
// ("2024-05-01 14:03:59", the time the phone showed), and the moment
// itself (seconds since 1970 UTC), which exported files take. A file that
// states its offset from UTC gives both exactly; one that does not is
// taken to be in this computer's time zone.
#ifndef KORV_DEVICE_CAPTURE_TIME_H
#define KORV_DEVICE_CAPTURE_TIME_H

#include <stdint.h>

#include <string>

namespace korv {

struct CaptureTime {
  std::string text;     // "" when not known
  int64_t instant = 0;  // valid when text is not empty

  bool known() const { return !text.empty(); }

  // A moment, shown in this computer's time zone.
  static CaptureTime FromInstant(int64_t seconds);
  // An Exif date "YYYY:MM:DD HH:MM:SS" with its Exif offset "+HH:MM" (""
  // or blank when the file gives none); unknown when the date is not a
  // possible one ("2024:13:45 99:99:99", "0000:00:00 00:00:00").
  static CaptureTime FromExif(const std::string& date, const std::string& offset);
  // An ISO 8601 time with its offset, as QuickTime's
  // com.apple.quicktime.creationdate holds it ("2023-09-22T18:34:05+0200",
  // "...+02:00" or "...Z"); unknown for anything else.
  static CaptureTime FromIso8601(const std::string& text);

 private:
  // The wall-clock fields; offset_seconds applies when has_offset.
  static CaptureTime FromFields(const int fields[6], bool has_offset, int offset_seconds);
};

}  // namespace korv

#endif
