// Copies the items of one export request from a device into folders on the
// computer: safe and numbered names, a sub-folder per catalog or playlist,
// e-books kept as folders packed into one ".epub". A file appears under its
// final name only once it is complete; every item that did not arrive is
// counted with its reason.
#ifndef TABFERRO_EXPORT_DEVICE_FILE_EXPORTER_H
#define TABFERRO_EXPORT_DEVICE_FILE_EXPORTER_H

#include <wx/string.h>

#include "export/export_catalog_info.h"
#include "export/export_observer.h"
#include "export/export_summary.h"

class Device;

class DeviceFileExporter {
 public:
  // device may be null (the device is gone): every item then fails.
  DeviceFileExporter(Device* device, ExportObserver* observer);

  // Runs the whole request on the calling thread.
  ExportSummary Run(ExportCatalogInfo& request);

  // "Exporting 1 of 3 files: Title"
  static wxString ProgressText(size_t index, size_t count, const wxString& title);

 private:
  Device* device_;
  ExportObserver* observer_;
};

#endif
