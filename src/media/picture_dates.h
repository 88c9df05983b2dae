// The capture dates of a device's pictures when they come after its lists
// (read in the background while the window already shows the device): by
// the picture's device path. Any thread may add, look up and wait.
#ifndef TABFERRO_MEDIA_PICTURE_DATES_H
#define TABFERRO_MEDIA_PICTURE_DATES_H

#include <plist/plist.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "media/media_record.h"

class PictureDates {
 public:
  // A dated item of the camera roll or photos list, as the device library
  // gives it.
  void Add(plist_t item);
  // Marks the reading as over: every date that will come has come.
  void Finish();
  bool finished() const;
  // How many dates have come so far.
  size_t count() const;
  // Waits until the reading is over or stop answers true (asked every few
  // milliseconds); true when it is over.
  bool WaitUntilFinished(const std::function<bool()>& stop) const;

  // Puts the arrived date of record's picture into its time, taken and
  // play time; false when it has not arrived.
  bool Fill(MediaRecord& record) const;

 private:
  struct Dated {
    std::string time;
    int64_t taken = 0;
    uint64_t milliseconds = 0;
  };

  mutable std::mutex mutex_;
  mutable std::condition_variable finished_cond_;
  std::unordered_map<std::string, Dated> dates_;
  bool finished_ = false;
};

#endif
