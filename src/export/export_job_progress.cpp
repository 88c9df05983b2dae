#include "export/export_job_progress.h"

#include <wx/intl.h>

#include <cmath>

#include "base/kt_string_helper.h"
#include "export/export_item_list.h"
#include "export/export_item_tally.h"

namespace {

// Samples closer together than this say more about the disk's cache than
// about the speed.
const double kSampleSeconds = 0.5;
// How long the smoothing remembers, in seconds.
const double kSmoothingSeconds = 8.0;

double Seconds(std::chrono::steady_clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

}  // namespace

ExportJobProgress::ExportJobProgress(const ExportItemList& list, Clock clock)
    : clock_(std::move(clock)) {
  start_ = clock_();
  last_sample_ = start_;
  const ExportItemTally tally(list);
  const size_t count = list.GetCount();
  for (size_t i = 0; i < count; ++i) {
    bytes_before_.push_back(total_bytes_);
    file_bytes_.push_back(list.Item(i).size);
    total_bytes_ += list.Item(i).size;
    item_of_.push_back(tally.ItemOf(i));
  }
  items_ = tally.Counts().items;
}

void ExportJobProgress::At(size_t file, int step) {
  file_ = file;
  step_ = step < 0 ? 0 : step > 10000 ? 10000 : step;
  const std::chrono::steady_clock::time_point now = clock_();
  const double since_sample = Seconds(now - last_sample_);
  if (since_sample < kSampleSeconds) return;
  const double done = Done();
  const double sample = (done - last_done_) / since_sample;
  // Smoothed over time, not over calls: a burst of small files must not
  // outweigh a long copy.
  const double weight = 1 - std::exp(-since_sample / kSmoothingSeconds);
  rate_ = last_done_ == 0 && rate_ == 0 ? done / Seconds(now - start_)
                                        : rate_ + weight * (sample - rate_);
  last_sample_ = now;
  last_done_ = done;
  if (now - start_ >= kWarmUp && rate_ > 0) seconds_left_ = (1 - done) / rate_;
}

size_t ExportJobProgress::items_done() const {
  if (item_of_.empty()) return 0;
  if (file_ >= item_of_.size()) return items_;
  // The current file's item is done once its last file is.
  const size_t item = item_of_[file_];
  const bool last_of_item = file_ + 1 >= item_of_.size() || item_of_[file_ + 1] != item;
  return item + (step_ >= 10000 && last_of_item ? 1 : 0);
}

uint64_t ExportJobProgress::bytes_done() const {
  if (file_ >= bytes_before_.size()) return total_bytes_;
  return bytes_before_[file_] + file_bytes_[file_] * static_cast<uint64_t>(step_) / 10000;
}

double ExportJobProgress::Done() const {
  if (total_bytes_ > 0)
    return static_cast<double>(bytes_done()) / static_cast<double>(total_bytes_);
  if (bytes_before_.empty()) return 0;
  const double files = static_cast<double>(bytes_before_.size());
  return std::min(1.0, (static_cast<double>(file_) + step_ / 10000.0) / files);
}

wxString ExportJobProgress::Line() const {
  const wxString items = wxString::Format(
      wxPLURAL("%zu of %zu item", "%zu of %zu items", KTStringHelper::PluralCount(items_)),
      items_done(), items_);
  const wxString rest = BytesAndTimeLeft();
  return rest.empty() ? items : items + wxString::FromUTF8(" · ") + rest;
}

wxString ExportJobProgress::BytesAndTimeLeft() const {
  wxString line;
  if (total_bytes_ > 0) {
    line = wxString::Format(_("%s of %s"), KTStringHelper::GetCapacityFromBytes(bytes_done()),
                            KTStringHelper::GetCapacityFromBytes(total_bytes_));
  }
  const wxString left = TimeLeftText(seconds_left_);
  if (!left.empty()) line += (line.empty() ? wxString() : wxString::FromUTF8(" · ")) + left;
  return line;
}

wxString ExportJobProgress::TimeLeftText(double seconds) {
  if (seconds < 0) return wxString();
  // Rounded as a person would say it: the estimate is not more precise.
  if (seconds < 55) {
    const unsigned rounded = static_cast<unsigned>(std::max(5.0, std::round(seconds / 5) * 5));
    return wxString::Format(wxPLURAL("about %u second left", "about %u seconds left", rounded),
                            rounded);
  }
  if (seconds < 90 * 60) {
    const unsigned minutes = static_cast<unsigned>(std::max(1.0, std::round(seconds / 60)));
    return wxString::Format(wxPLURAL("about %u minute left", "about %u minutes left", minutes),
                            minutes);
  }
  const unsigned hours = static_cast<unsigned>(seconds / 3600);
  const unsigned minutes = static_cast<unsigned>(std::round((seconds - hours * 3600.0) / 600)) * 10;
  if (minutes == 0 || minutes == 60)
    return wxString::Format(
        wxPLURAL("about %u hour left", "about %u hours left", hours + (minutes == 60)),
        hours + (minutes == 60));
  return wxString::Format(_("about %u h %u min left"), hours, minutes);
}
