// The export worker: runs one export request on its own thread, telling
// the window of the items and the progress and waiting until it has shown
// them; the user's Cancel reaches it through the stop flag.
//
// How often it waits for the window: the progress dialog is redrawn at most
// every kHandOffIntervalMs, so the worker hands off an item's line (106) or
// a progress step (108) only when its last hand-off is older than that; a
// hand-off carries the line and the step of the moment, so the dialog
// always shows the item being copied. The last step of a file is no
// exception: sent for every file, it would wake the window once per file
// for a dialog that redraws 25 times a second. Twenty thousand small
// files thus cost a few hundred waits instead of forty thousand, and a
// Cancel is still seen within one interval: the worker releases the stop
// lock while it waits.
#ifndef TABFERRO_WORKERS_DO_EXPORT_DEVICE_FILE_H
#define TABFERRO_WORKERS_DO_EXPORT_DEVICE_FILE_H

#include <wx/event.h>
#include <wx/thread.h>

#include <chrono>
#include <memory>

#include "export/export_catalog_info.h"
#include "export/export_observer.h"
#include "media/picture_dates.h"

class DoExportDeviceFile : public wxThread, private ExportObserver {
 public:
  // The dialog's redraw interval, and the least time between two waits.
  static constexpr int kHandOffIntervalMs = 40;

  // target receives the progress and the completion
  // (thread events 106, 108, 109); it must outlive the worker.
  DoExportDeviceFile(std::unique_ptr<ExportCatalogInfo> request, wxEvtHandler* target);
  ~DoExportDeviceFile() override;

 protected:
  ExitCode Entry() override;

 private:
  // The stop lock is held while an item is copied and released only while
  // the worker waits for the window, so the window can set the flag then.
  bool OnItemStart(size_t index, size_t count, const wxString& progress_text) override;
  bool OnProgressStep(int step) override;
  bool OnItemEnd() override;
  bool IsStopRequested() override;

  // Shows that the export waits for the pictures' dates, every interval;
  // false when the user stopped the export.
  bool TellWaitingForDates(const PictureDates& dates);
  bool HandOffDue() const;
  // Hands the line and step to the window and waits; false when the user
  // stopped the export meanwhile. Called and returns with the stop lock held.
  bool HandOffProgress(int id, int step);
  void HoldStopLock();
  void ReleaseStopLock();

  std::unique_ptr<ExportCatalogInfo> request_;
  wxEvtHandler* target_;
  bool holding_stop_lock_ = false;
  wxString progress_text_;  // the line of the item being copied
  size_t index_ = 0;        // of the item being copied, in the list
  std::chrono::steady_clock::time_point last_hand_off_;
};

#endif
