// The window side of an export, from request to summary: asks for the
// folder when the options say so, shows the progress dialog, starts the
// export worker, follows its progress and Cancel, and says how it ended.
// The tool strip hands its export commands and the worker's thread events
// to it.
#ifndef TABFERRO_WINDOW_EXPORT_CONTROLLER_H
#define TABFERRO_WINDOW_EXPORT_CONTROLLER_H

#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/string.h>

#include <memory>

#include "export/export_catalog_info.h"

class wxProgressDialog;

class ExportController {
 public:
  // events receives the worker's thread events; it must outlive the worker.
  explicit ExportController(wxEvtHandler* events) : events_(events) {}

  // Runs the request unless the user cancels the folder dialog.
  void Start(std::unique_ptr<ExportCatalogInfo> request);

  void OnUpdateCurrentExportFile(wxThreadEvent& event);
  void OnUpdateProgressStep(wxThreadEvent& event);
  void OnExportComplete(wxThreadEvent& event);
  void OnProgressDialogClose(wxCloseEvent& event);

 private:
  bool UpdateProgressDialog(wxProgressDialog* dialog, int value);

  wxEvtHandler* events_;
  wxString progress_text_;         // the line of the item being exported
  wxLongLong last_dialog_update_;  // when the progress dialog was redrawn
};

#endif
