// How far a whole export is: items and bytes done of the total, and the
// time left once it can be told, for the window's progress dialog and the
// command-line tool's bar.
#ifndef TABFERRO_EXPORT_EXPORT_JOB_PROGRESS_H
#define TABFERRO_EXPORT_EXPORT_JOB_PROGRESS_H

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

class ExportItemList;

class ExportJobProgress {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // The export starts when this is made.
  explicit ExportJobProgress(const ExportItemList& list,
                             Clock clock = std::chrono::steady_clock::now);

  // The export is at file (its index in the list), step of its copy (0 to
  // 10000); every file before it is done.
  void At(size_t file, int step);

  size_t file() const { return file_; }
  size_t items() const { return items_; }
  size_t items_done() const;
  uint64_t bytes() const { return total_bytes_; }
  uint64_t bytes_done() const;
  // The share done, 0 to 1: by bytes when the list tells them, else by
  // files.
  double Done() const;
  // Seconds left, smoothed; negative until it can be estimated.
  double SecondsLeft() const { return seconds_left_; }

  // "12 of 40 items · 1.20GB of 3.40GB · about 2 minutes left"
  wxString Line() const;
  // The same without the items: "1.20GB of 3.40GB · about 2 minutes left".
  wxString BytesAndTimeLeft() const;
  // "about 2 minutes left", "" for a negative time.
  static wxString TimeLeftText(double seconds);

  // No estimate before this much of the export has run: the first files
  // and the disk's cache say little about the rest.
  static constexpr std::chrono::seconds kWarmUp{3};

 private:
  Clock clock_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point last_sample_;
  double last_done_ = 0;
  double rate_ = 0;  // share per second, smoothed
  double seconds_left_ = -1;
  std::vector<uint64_t> bytes_before_;  // of the files before each file
  std::vector<size_t> item_of_;         // a Live Photo's files are one item
  std::vector<uint64_t> file_bytes_;
  size_t items_ = 0;
  uint64_t total_bytes_ = 0;
  size_t file_ = 0;
  int step_ = 0;
};

#endif
