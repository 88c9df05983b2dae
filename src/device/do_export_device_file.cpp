#include "device/do_export_device_file.h"

#include "app/app_data.h"
#include "app/hand_off.h"
#include "app/my_event.h"
#include "app/transfer_app.h"
#include "export/device_file_exporter.h"
#include "window/tool_bar.h"

DoExportDeviceFile::DoExportDeviceFile(ExportCatalogInfo* request)
    : wxThread(wxTHREAD_DETACHED), request_(request) {}

DoExportDeviceFile::~DoExportDeviceFile() = default;

void DoExportDeviceFile::HoldStopLock() {
  AppData::stop_export_device_file_lock_.Lock();
  holding_stop_lock_ = true;
}

void DoExportDeviceFile::ReleaseStopLock() {
  holding_stop_lock_ = false;
  AppData::stop_export_device_file_lock_.Unlock();
}

bool DoExportDeviceFile::OnItemStart(size_t, size_t, const wxString& progress_text) {
  HoldStopLock();
  const bool stopped = AppData::stop_export_device_file_;
  ReleaseStopLock();
  if (stopped) return false;

  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, kUpdateCurrentExportFileId);
  event->SetString(progress_text);
  HandOffAndWait(wxGetApp().tool_bar_, event, AppData::update_current_export_file_lock_,
                 AppData::update_current_export_file_cond_);

  HoldStopLock();  // until the item is done
  if (!AppData::stop_export_device_file_) return true;
  ReleaseStopLock();
  return false;
}

bool DoExportDeviceFile::OnProgressStep(int step) {
  if (AppData::stop_export_device_file_) return false;
  ReleaseStopLock();
  wxThreadEvent* event = new wxThreadEvent(wxEVT_THREAD, kUpdateProgressStepId);
  event->SetInt(step);
  HandOffAndWait(wxGetApp().tool_bar_, event, AppData::update_current_progress_step_lock_,
                 AppData::update_current_progress_step_cond_);
  HoldStopLock();
  return !AppData::stop_export_device_file_;
}

bool DoExportDeviceFile::OnItemEnd() {
  const bool stopped = AppData::stop_export_device_file_;
  ReleaseStopLock();
  return !stopped;
}

bool DoExportDeviceFile::IsStopRequested() { return AppData::stop_export_device_file_; }

wxThread::ExitCode DoExportDeviceFile::Entry() {
  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    if (AppData::stop_export_device_file_) return 0;
  }
  // No detection can run behind the modal progress dialog, so the current
  // device stays put without its lock.
  const CurrentDeviceList& devices = AppData::current_device_list_;
  Device* device =
      devices.selected < devices.count ? devices.devices[devices.selected].device : nullptr;
  DeviceFileExporter exporter(device, this);
  const ExportSummary summary = exporter.Run(*request_);
  if (holding_stop_lock_) ReleaseStopLock();
  if (summary.stopped) return 0;

  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    if (AppData::stop_export_device_file_) return 0;
  }
  wxThreadEvent* done = new wxThreadEvent(wxEVT_THREAD, kExportCompleteId);
  done->SetString(summary.last_folder);
  done->SetPayload(summary);
  HandOffAndWait(wxGetApp().tool_bar_, done, AppData::export_complete_lock_,
                 AppData::export_complete_cond_);
  return 0;
}
