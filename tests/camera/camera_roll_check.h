// Checks a device folder's camera roll end to end against what each of its
// pictures should give: tabferro-cli lists it with the time the phone
// showed and exports it with the moment it was taken (as a JPEG, upright,
// where it is a HEIC that converts), and the thumbnail maker makes it
// small. The time zone is the process's (TZ): the moments of files that
// state their offset from UTC do not depend on it, the others do.
#ifndef TABFERRO_TESTS_CAMERA_CAMERA_ROLL_CHECK_H
#define TABFERRO_TESTS_CAMERA_CAMERA_ROLL_CHECK_H

#include <cstdint>
#include <string>
#include <vector>

struct ExpectedPicture {
  std::string name;  // as listed
  // The time shown; "" when it is the moment below in this computer's zone.
  std::string wall;
  // The moment (seconds since 1970 UTC); 0 when the wall time above is in
  // this computer's zone.
  int64_t utc = 0;
  std::vector<std::string> exported;  // the files written, picture first
  // The converted JPEG's size, upright; 0 when the HEIC is kept as it is.
  int width = 0;
  int height = 0;
  bool thumbnail = true;  // a thumbnail is made (else: the placeholder)
  // Red in its top-right corner once upright (the fixture tool's marker).
  bool marked = false;
};

class CameraRollCheck {
 public:
  // device: a device folder or a device identifier (over USB).
  CameraRollCheck(const std::string& device, const std::vector<ExpectedPicture>& pictures)
      : device_(device), pictures_(pictures) {}

  // tabferro-cli list: every picture once, with its time, nothing else.
  void Listed() const;
  // tabferro-cli export --convert-heic into the empty folder out.
  void Exported(const std::string& out) const;
  // The thumbnail maker on each picture of the device folder's roll.
  void Thumbnails(const std::string& roll) const;
  // The device folder as a phone on the USB stand-in (a usbmuxd at
  // socket): listed, at most a few ranged reads of each picture and
  // kMaxBytesRead bytes for its date, and exported into out.
  static void OverUsb(const std::string& folder, const std::vector<ExpectedPicture>& pictures,
                      const std::string& socket, const std::string& out);
  // Writes the device library's configuration (devices.conf).
  static void Configure(const std::string& text);

  // The moment a picture stands for in this time zone.
  static int64_t Moment(const ExpectedPicture& picture);
  // The time a list shows for it.
  static std::string Shown(const ExpectedPicture& picture);

 private:
  std::string device_;
  std::vector<ExpectedPicture> pictures_;
};

#endif
