#include "workers/do_export_device_file.h"

#include <wx/intl.h>
#include <wx/string.h>

#include "base/my_event.h"
#include "export/device_file_exporter.h"
#include "export/export_item_tally.h"
#include "export/export_list_collector.h"
#include "media/picture_dates.h"
#include "workers/export_link.h"
#include "workers/hand_off.h"

DoExportDeviceFile::DoExportDeviceFile(std::unique_ptr<ExportCatalogInfo> request,
                                       std::shared_ptr<Device> device,
                                       std::shared_ptr<PictureDates> picture_dates,
                                       std::shared_ptr<ExportLink> link, wxEvtHandler* target)
    : wxThread(wxTHREAD_DETACHED),
      request_(std::move(request)),
      device_(std::move(device)),
      picture_dates_(std::move(picture_dates)),
      link_(std::move(link)),
      target_(target) {}

DoExportDeviceFile::~DoExportDeviceFile() = default;

bool DoExportDeviceFile::HandOffDue() const {
  return std::chrono::steady_clock::now() - last_hand_off_ >=
         std::chrono::milliseconds(kHandOffIntervalMs);
}

bool DoExportDeviceFile::HandOffProgress(int id, int step) {
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, id);
  event->SetString(progress_text_);
  event->SetInt(step);
  event->SetExtraLong(static_cast<long>(index_));
  event->SetPayload(link_);
  HandOffAndWait(target_, event, link_->hand_off_lock, link_->answered);
  last_hand_off_ = std::chrono::steady_clock::now();
  return !link_->Stopped();
}

bool DoExportDeviceFile::OnItemStart(size_t index, size_t, const wxString& progress_text) {
  if (link_->Stopped()) return false;
  progress_text_ = progress_text;
  index_ = index;
  return !HandOffDue() || HandOffProgress(kUpdateCurrentExportFileId, 0);
}

bool DoExportDeviceFile::OnProgressStep(int step) {
  if (link_->Stopped()) return false;
  if (HandOffDue()) return HandOffProgress(kUpdateProgressStepId, step);
  return true;
}

bool DoExportDeviceFile::OnItemEnd() { return !link_->Stopped(); }

bool DoExportDeviceFile::TellWaitingForDates(const PictureDates& dates) {
  if (link_->Stopped()) return false;
  if (!HandOffDue()) return true;
  progress_text_ = wxString::Format(
      _("Waiting for the pictures' dates before copying (%zu read so far)"), dates.count());
  index_ = 0;
  return HandOffProgress(kUpdateCurrentExportFileId, 0);
}

bool DoExportDeviceFile::IsStopRequested() { return link_->Stopped(); }

wxThread::ExitCode DoExportDeviceFile::Entry() {
  if (link_->Stopped()) return 0;
  // Pictures are exported with their capture dates: those still being read
  // are waited for.
  bool waited = true;
  if (picture_dates_) {
    const PictureDates& dates = *picture_dates_;
    waited = dates.WaitUntilFinished([this, &dates] { return !TellWaitingForDates(dates); });
    if (waited) ExportListCollector::DateFromArrived(request_->item_list, dates);
  }
  if (waited) {
    DeviceFileExporter exporter(device_.get(), this);
    link_->summary = exporter.Run(*request_);
  } else {
    // Cancelled before anything was copied: said as any Cancel is.
    link_->summary.stopped = true;
    link_->summary.counts = ExportItemTally(request_->item_list).Counts();
  }
  // Also after a Cancel: the window says what arrived before it.
  wxThreadEvent* done = new wxThreadEvent(wxEVT_THREAD, kExportCompleteId);
  done->SetString(link_->summary.last_folder);
  done->SetPayload(link_);
  HandOffAndWait(target_, done, link_->hand_off_lock, link_->answered);
  return 0;
}
