#include "workers/do_export_device_file.h"

#include <wx/intl.h>
#include <wx/string.h>

#include "base/my_event.h"
#include "export/device_file_exporter.h"
#include "export/export_item_tally.h"
#include "export/export_list_collector.h"
#include "workers/app_data.h"
#include "workers/hand_off.h"

DoExportDeviceFile::DoExportDeviceFile(std::unique_ptr<ExportCatalogInfo> request,
                                       wxEvtHandler* target)
    : wxThread(wxTHREAD_DETACHED), request_(std::move(request)), target_(target) {}

DoExportDeviceFile::~DoExportDeviceFile() = default;

void DoExportDeviceFile::HoldStopLock() {
  AppData::stop_export_device_file_lock_.Lock();
  holding_stop_lock_ = true;
}

void DoExportDeviceFile::ReleaseStopLock() {
  holding_stop_lock_ = false;
  AppData::stop_export_device_file_lock_.Unlock();
}

bool DoExportDeviceFile::HandOffDue() const {
  return std::chrono::steady_clock::now() - last_hand_off_ >=
         std::chrono::milliseconds(kHandOffIntervalMs);
}

bool DoExportDeviceFile::HandOffProgress(int id, int step) {
  ReleaseStopLock();
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, id);
  event->SetString(progress_text_);
  event->SetInt(step);
  event->SetExtraLong(static_cast<long>(index_));
  if (id == kUpdateCurrentExportFileId) {
    HandOffAndWait(target_, event, AppData::update_current_export_file_lock_,
                   AppData::update_current_export_file_cond_);
  } else {
    HandOffAndWait(target_, event, AppData::update_current_progress_step_lock_,
                   AppData::update_current_progress_step_cond_);
  }
  last_hand_off_ = std::chrono::steady_clock::now();
  HoldStopLock();
  return !AppData::stop_export_device_file_;
}

bool DoExportDeviceFile::OnItemStart(size_t index, size_t, const wxString& progress_text) {
  HoldStopLock();  // until the item is done
  progress_text_ = progress_text;
  index_ = index;
  const bool go_on = AppData::stop_export_device_file_
                         ? false
                         : !HandOffDue() || HandOffProgress(kUpdateCurrentExportFileId, 0);
  if (!go_on) ReleaseStopLock();
  return go_on;
}

bool DoExportDeviceFile::OnProgressStep(int step) {
  if (AppData::stop_export_device_file_) return false;
  if (HandOffDue()) return HandOffProgress(kUpdateProgressStepId, step);
  return true;
}

bool DoExportDeviceFile::OnItemEnd() {
  const bool stopped = AppData::stop_export_device_file_;
  ReleaseStopLock();
  return !stopped;
}

bool DoExportDeviceFile::TellWaitingForDates(const PictureDates& dates) {
  HoldStopLock();
  bool go_on = !AppData::stop_export_device_file_;
  if (go_on && HandOffDue()) {
    progress_text_ = wxString::Format(
        _("Waiting for the pictures' dates before copying (%zu read so far)"), dates.count());
    index_ = 0;
    go_on = HandOffProgress(kUpdateCurrentExportFileId, 0);
  }
  ReleaseStopLock();
  return go_on;
}

bool DoExportDeviceFile::IsStopRequested() { return AppData::stop_export_device_file_; }

wxThread::ExitCode DoExportDeviceFile::Entry() {
  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    if (AppData::stop_export_device_file_) return 0;
  }
  // No detection can run behind the modal progress dialog, so the current
  // device stays put without its lock.
  const DeviceContext* chosen = AppData::current_device_list_.Selected();
  Device* device = chosen ? chosen->device : nullptr;
  // Pictures are exported with their capture dates: those still being read
  // are waited for.
  bool waited = true;
  if (chosen && chosen->picture_dates) {
    const PictureDates& dates = *chosen->picture_dates;
    waited = dates.WaitUntilFinished([this, &dates] { return !TellWaitingForDates(dates); });
    if (waited) ExportListCollector::DateFromArrived(request_->item_list, dates);
  }
  ExportSummary summary;
  if (waited) {
    DeviceFileExporter exporter(device, this);
    summary = exporter.Run(*request_);
  } else {
    // Cancelled before anything was copied: said as any Cancel is.
    summary.stopped = true;
    summary.counts = ExportItemTally(request_->item_list).Counts();
  }
  if (holding_stop_lock_) ReleaseStopLock();
  // Also after a Cancel: the window says what arrived before it.
  wxThreadEvent* done = new wxThreadEvent(wxEVT_THREAD, kExportCompleteId);
  done->SetString(summary.last_folder);
  done->SetPayload(summary);
  HandOffAndWait(target_, done, AppData::export_complete_lock_, AppData::export_complete_cond_);
  return 0;
}
