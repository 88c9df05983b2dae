// The export worker: runs one export request on its own thread, telling
// the window of the items and the progress and waiting until it has shown
// them; the user's Cancel reaches it through its export's link.
//
// How often it waits for the window: the progress dialog is redrawn at most
// every kHandOffIntervalMs, so the worker hands off an item's line (106) or
// a progress step (108) only when its last hand-off is older than that; a
// hand-off carries the line and the step of the moment, so the dialog
// always shows the item being copied. The last step of a file is no
// exception: sent for every file, it would wake the window once per file
// for a dialog that redraws 25 times a second. Twenty thousand small
// files thus cost a few hundred waits instead of forty thousand. A Cancel
// is an atomic flag the worker reads at every progress step and item, so
// the window never waits for the worker, also when a device read stalls.
#ifndef TABFERRO_WORKERS_DO_EXPORT_DEVICE_FILE_H
#define TABFERRO_WORKERS_DO_EXPORT_DEVICE_FILE_H

#include <wx/event.h>
#include <wx/thread.h>

#include <chrono>
#include <memory>

#include "export/export_catalog_info.h"
#include "export/export_observer.h"
#include "media/picture_dates.h"

class Device;
class ExportLink;
class PictureDates;

class DoExportDeviceFile : public wxThread, private ExportObserver {
 public:
  // The dialog's redraw interval, and the least time between two waits.
  static constexpr int kHandOffIntervalMs = 40;

  // target receives the progress and the completion (thread events 106,
  // 108, 109, each with link as its payload); it must outlive the worker.
  // device may be null (gone): every item then fails. picture_dates: the
  // device's dates still being read, null when its lists carry them.
  DoExportDeviceFile(std::unique_ptr<ExportCatalogInfo> request, std::shared_ptr<Device> device,
                     std::shared_ptr<PictureDates> picture_dates, std::shared_ptr<ExportLink> link,
                     wxEvtHandler* target);
  ~DoExportDeviceFile() override;

 protected:
  ExitCode Entry() override;

 private:
  bool OnItemStart(size_t index, size_t count, const wxString& progress_text) override;
  bool OnProgressStep(int step) override;
  bool OnItemEnd() override;
  bool IsStopRequested() override;

  // Shows that the export waits for the pictures' dates, every interval;
  // false when the user stopped the export.
  bool TellWaitingForDates(const PictureDates& dates);
  bool HandOffDue() const;
  // Hands the line and step to the window and waits; false when the user
  // stopped the export meanwhile.
  bool HandOffProgress(int id, int step);

  std::unique_ptr<ExportCatalogInfo> request_;
  const std::shared_ptr<Device> device_;
  const std::shared_ptr<PictureDates> picture_dates_;
  const std::shared_ptr<ExportLink> link_;
  wxEvtHandler* target_;
  wxString progress_text_;  // the line of the item being copied
  size_t index_ = 0;        // of the item being copied, in the list
  std::chrono::steady_clock::time_point last_hand_off_;
};

#endif
