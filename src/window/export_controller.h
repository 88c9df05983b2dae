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

#include <chrono>
#include <memory>

#include "export/export_catalog_info.h"
#include "export/export_summary.h"

class ExportJobProgress;
class wxEventLoopBase;
class ExportLink;
class wxProgressDialog;

class ExportController {
 public:
  // events receives the worker's thread events; it must outlive the worker.
  explicit ExportController(wxEvtHandler* events);
  ~ExportController();

  // Runs the request unless the user cancels the folder dialog.
  void Start(std::unique_ptr<ExportCatalogInfo> request);
  // Runs the request into folder, never asking for one, and returns its
  // summary once it has ended: the progress dialog and its Cancel work
  // meanwhile in a loop of their own. The summary is shown afterwards,
  // only when something went wrong or the user cancelled; shown_folder
  // names the folder in it.
  ExportSummary RunInto(std::unique_ptr<ExportCatalogInfo> request, const wxString& folder,
                        const wxString& shown_folder);

  void OnUpdateCurrentExportFile(wxThreadEvent& event);
  void OnUpdateProgressStep(wxThreadEvent& event);
  void OnExportComplete(wxThreadEvent& event);
  void OnProgressDialogClose(wxCloseEvent& event);

 private:
  // Shows the progress dialog and starts the worker; false when it could
  // not start (the user has been told).
  bool Begin(std::unique_ptr<ExportCatalogInfo> request, const wxString& folder);
  bool UpdateProgressDialog(wxProgressDialog* dialog, int value);

  // Whether a worker's progress comes from the export the dialog shows,
  // not from one cancelled or replaced since.
  bool Current(const ExportLink& link) const;
  // Tells the running export to stop and closes its dialog.
  void Cancel();

  wxEvtHandler* events_;
  std::shared_ptr<ExportLink> running_;  // the export the dialog shows
  wxString progress_text_;               // the line of the item being exported
  wxLongLong last_dialog_update_;        // when the progress dialog was redrawn
  // The running export's whole job, for the dialog's second line and the
  // window's title.
  std::unique_ptr<ExportJobProgress> job_;
  int title_percent_ = -1;  // shown in the window's title
  std::chrono::steady_clock::time_point started_;
  wxString folder_;  // the running export's folder, as the summary names it
  // While RunInto waits: its loop, and where the summary goes.
  wxEventLoopBase* waiting_loop_ = nullptr;
  ExportSummary* waited_summary_ = nullptr;
};

#endif
