// The export worker: runs one export request on its own thread, telling
// the tool strip of each item and each progress step and waiting until it
// has shown them; the user's Cancel reaches it through the stop flag.
#ifndef TABFERRO_DEVICE_DO_EXPORT_DEVICE_FILE_H
#define TABFERRO_DEVICE_DO_EXPORT_DEVICE_FILE_H

#include <wx/thread.h>

#include <memory>

#include "export/export_catalog_info.h"
#include "export/export_observer.h"

class DoExportDeviceFile : public wxThread, private ExportObserver {
 public:
  // Takes the request.
  explicit DoExportDeviceFile(ExportCatalogInfo* request);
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

  void HoldStopLock();
  void ReleaseStopLock();

  std::unique_ptr<ExportCatalogInfo> request_;
  bool holding_stop_lock_ = false;
};

#endif
