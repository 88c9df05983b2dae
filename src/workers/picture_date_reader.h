// Reads the capture dates that the devices' picture lists came without, one
// device after another on a thread of its own, while the window already
// shows the devices; tells the window as the dates come (thread event 209,
// its int 1 once every date has come).
#ifndef TABFERRO_WORKERS_PICTURE_DATE_READER_H
#define TABFERRO_WORKERS_PICTURE_DATE_READER_H

#include <wx/event.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "media/device.h"
#include "media/picture_dates.h"

class PictureDateReader {
 public:
  // The reader holds the device until it is stopped: a pulled device or a
  // new detection cannot release it under a read.
  struct Job {
    std::shared_ptr<Device> device;
    std::shared_ptr<PictureDates> dates;
  };

  PictureDateReader() = default;
  PictureDateReader(const PictureDateReader&) = delete;
  PictureDateReader& operator=(const PictureDateReader&) = delete;
  ~PictureDateReader() { Stop(); }

  // Starts reading for jobs (after a Stop). target must outlive the reading.
  void Start(std::vector<Job> jobs, wxEvtHandler* target);
  // Stops the reading, waits for its thread and lets the devices go.
  // Dates not read by then never come.
  void Stop();

 private:
  void Run();
  static int OnDate(plist_t item, void* user);
  // Tells the window, at most every few hundred milliseconds unless last.
  void Tell(bool last);

  std::vector<Job> jobs_;
  wxEvtHandler* target_ = nullptr;
  PictureDates* reading_ = nullptr;  // the dates of the job being read
  std::chrono::steady_clock::time_point last_told_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

#endif
