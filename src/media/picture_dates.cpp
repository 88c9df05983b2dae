#include "media/picture_dates.h"

#include <chrono>

#include "media/media_record_decoder.h"

void PictureDates::Add(plist_t item) {
  const MediaRecord record = MediaRecordDecoder::DecodeItem(CatalogType::CameraRoll, item);
  std::lock_guard<std::mutex> lock(mutex_);
  dates_[record.path] = Dated{record.time, record.taken, record.milliseconds};
}

void PictureDates::Finish() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
  }
  finished_cond_.notify_all();
}

bool PictureDates::finished() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return finished_;
}

size_t PictureDates::count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return dates_.size();
}

bool PictureDates::WaitUntilFinished(const std::function<bool()>& stop) const {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!finished_) {
    // stop is asked without the lock: it may take locks of its own.
    lock.unlock();
    if (stop()) return false;
    lock.lock();
    finished_cond_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; });
  }
  return true;
}

bool PictureDates::Fill(MediaRecord& record) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto found = dates_.find(record.path);
  if (found == dates_.end()) return false;
  record.time = found->second.time;
  record.taken = found->second.taken;
  record.milliseconds = found->second.milliseconds;
  record.has_duration = record.milliseconds != 0;
  return true;
}
