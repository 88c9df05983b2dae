#include "workers/picture_date_reader.h"

#include <system_error>

#include "base/my_event.h"

namespace {

// Often enough to see the dates come, seldom enough not to redraw a list
// of thousands of rows all the time.
constexpr auto kTellInterval = std::chrono::milliseconds(300);

}  // namespace

void PictureDateReader::Start(std::vector<Job> jobs, wxEvtHandler* target) {
  Stop();
  jobs_ = std::move(jobs);
  target_ = target;
  stop_ = false;
  if (jobs_.empty()) return;
  try {
    thread_ = std::thread(&PictureDateReader::Run, this);
  } catch (const std::system_error&) {
    // Without a thread the dates are read now: late, but never missing.
    Run();
  }
}

void PictureDateReader::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  // Whoever waits for dates that will not come now stops waiting.
  for (Job& job : jobs_) job.dates->Finish();
  jobs_.clear();
}

void PictureDateReader::Run() {
  last_told_ = std::chrono::steady_clock::now();
  for (Job& job : jobs_) {
    if (stop_) break;
    reading_ = job.dates.get();
    job.device->ReadPictureDates(&PictureDateReader::OnDate, this);
    job.dates->Finish();
  }
  if (!stop_) Tell(true);
}

int PictureDateReader::OnDate(plist_t item, void* user) {
  auto* reader = static_cast<PictureDateReader*>(user);
  if (reader->stop_) return -1;
  reader->reading_->Add(item);
  reader->Tell(false);
  return 0;
}

void PictureDateReader::Tell(bool last) {
  const auto now = std::chrono::steady_clock::now();
  if (!last && now - last_told_ < kTellInterval) return;
  last_told_ = now;
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, kPictureDatesArrivedId);
  event->SetInt(last ? 1 : 0);
  wxQueueEvent(target_, event);
}
