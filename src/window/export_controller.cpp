#include "window/export_controller.h"

#include <wx/dirdlg.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/time.h>

#include <vector>

#include "base/app_util.h"
#include "base/kt_string_helper.h"
#include "export/export_summary.h"
#include "settings/option_data.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"
#include "workers/app_data.h"
#include "workers/do_export_device_file.h"
#include "workers/hand_off.h"

namespace {

// The shortest time between two redraws of the progress dialog.
const int kDialogRedrawMs = 40;

// How many failed items the completion message names one by one.
const size_t kFailuresListed = 12;

void EndProgressDialog() {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.progress_dialog_) return;
  windows.progress_dialog_->Destroy();
  windows.progress_dialog_ = nullptr;
}

// "title: reason" lines, the first kFailuresListed of them.
wxString ReasonLines(const std::vector<ExportFailure>& list) {
  wxString lines;
  for (size_t i = 0; i < list.size() && i < kFailuresListed; ++i) {
    lines += "\n" + list[i].title + ": " + list[i].reason;
  }
  if (list.size() > kFailuresListed) {
    lines += "\n" + wxString::Format(_("... and %zu more."), list.size() - kFailuresListed);
  }
  return lines;
}

wxString CompletionMessage(const ExportSummary& summary) {
  if (!summary.unusable_destination.empty()) return summary.unusable_destination;
  const size_t there = summary.already_there;
  const wxString already =
      wxString::Format(wxPLURAL("%zu already in the folder", "%zu already in the folder",
                                KTStringHelper::PluralCount(there)),
                       there);
  if (summary.failures.empty() && summary.warnings.empty()) {
    if (there == 0) return _("Export finished! Would you like to open the export folder now?");
    return _("Export finished!") + "\n" + already + "\n\n" +
           _("Would you like to open the export folder now?");
  }
  wxString message;
  if (!summary.failures.empty()) {
    const size_t total = summary.failures.size() + summary.written.size() + there;
    message =
        wxString::Format(wxPLURAL("Export finished, but %zu of %zu item could not be exported:",
                                  "Export finished, but %zu of %zu items could not be exported:",
                                  KTStringHelper::PluralCount(total)),
                         summary.failures.size(), total);
    message += "\n" + ReasonLines(summary.failures);
  }
  if (!summary.warnings.empty()) {
    const size_t count = summary.warnings.size();
    if (!message.empty()) message += "\n\n";
    message += wxString::Format(
        summary.failures.empty()
            ? wxPLURAL("Export finished, with %zu warning:", "Export finished, with %zu warnings:",
                       KTStringHelper::PluralCount(count))
            : wxPLURAL("%zu warning:", "%zu warnings:", KTStringHelper::PluralCount(count)),
        count);
    message += "\n" + ReasonLines(summary.warnings);
  }
  if (there > 0) message += "\n\n" + already;
  if (!summary.written.empty() || there > 0) {
    message += "\n\n" + wxString(_("Would you like to open the export folder now?"));
  }
  return message;
}

}  // namespace

void ExportController::Start(std::unique_ptr<ExportCatalogInfo> request) {
  WindowRegistry& windows = WindowRegistry::Get();
  wxString folder = OptionData::FolderFor(request->category);
  if (OptionData::data_.show_select_folder) {
    wxDirDialog chooser(windows.frame_, _("Select export folder"), folder);
    chooser.CentreOnParent(wxBOTH);
    if (chooser.ShowModal() != wxID_OK) return;
    folder = chooser.GetPath();
    folder.Replace("\\", "/");
  }
  request->skip_existing = OptionData::data_.skip_existing;
  request->verify = OptionData::data_.verify_copies;

  // Spaces size the dialog for the progress lines that replace them.
  wxProgressDialog* dialog =
      new wxProgressDialog(_("Export"), wxString(' ', 80) + "\n", 10000, windows.frame_,
                           wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_SMOOTH);
  dialog->Bind(wxEVT_CLOSE_WINDOW, &ExportController::OnProgressDialogClose, this);
  dialog->SetSize(500, -1);
  dialog->CentreOnParent(wxBOTH);
  dialog->Show();
  windows.progress_dialog_ = dialog;
  last_dialog_update_ = 0;
  progress_text_.clear();

  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    AppData::stop_export_device_file_ = false;
  }
  request->export_folder = folder;
  request->convert_heic = OptionData::data_.convert_heic;
  DoExportDeviceFile* worker = new DoExportDeviceFile(std::move(request), events_);
  if (worker->Run() != wxTHREAD_NO_ERROR) {
    delete worker;
    EndProgressDialog();
    wxMessageBox(_("The export could not be started."), _("Warn!"), wxOK | wxCENTRE,
                 windows.frame_);
  }
}

void ExportController::OnUpdateCurrentExportFile(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::update_current_export_file_lock_,
                       AppData::update_current_export_file_cond_);
  wxProgressDialog* dialog = WindowRegistry::Get().progress_dialog_;
  if (AppData::stop_export_device_file_ || !dialog) return;
  progress_text_ = event.GetString();
  if (!UpdateProgressDialog(dialog, dialog->GetValue())) {
    AppData::stop_export_device_file_ = true;
    EndProgressDialog();
  }
}

void ExportController::OnUpdateProgressStep(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::update_current_progress_step_lock_,
                       AppData::update_current_progress_step_cond_);
  wxProgressDialog* dialog = WindowRegistry::Get().progress_dialog_;
  if (AppData::stop_export_device_file_ || !dialog) return;
  // The worker skips the lines of items nobody could see: each step
  // carries the line of the item it belongs to.
  progress_text_ = event.GetString();
  // The gauge never reaches its end while files remain, so the dialog does
  // not switch to its finished state.
  const int step = event.GetInt();
  const int value = step < 10000 ? step : step == 10000 ? 9999 : 0;
  if (!UpdateProgressDialog(dialog, value)) {
    AppData::stop_export_device_file_ = true;
    EndProgressDialog();
  }
}

// The dialog is redrawn at most every few tens of milliseconds: an export
// of thousands of small files would otherwise spend most of its time
// repainting it. A Cancel pressed in between is still seen at once.
bool ExportController::UpdateProgressDialog(wxProgressDialog* dialog, int value) {
  const wxLongLong now = wxGetLocalTimeMillis();
  if (now - last_dialog_update_ < kDialogRedrawMs) return !dialog->WasCancelled();
  last_dialog_update_ = now;
  return dialog->Update(value, progress_text_);
}

void ExportController::OnProgressDialogClose(wxCloseEvent&) {
  wxMutexLocker lock(AppData::stop_export_device_file_lock_);
  AppData::stop_export_device_file_ = true;
  EndProgressDialog();
}

void ExportController::OnExportComplete(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::export_complete_lock_, AppData::export_complete_cond_);
  EndProgressDialog();
  const ExportSummary summary = event.GetPayload<ExportSummary>();
  const bool failed = !summary.failures.empty() || !summary.warnings.empty() ||
                      !summary.unusable_destination.empty();
  if (!failed && !OptionData::data_.show_finished) return;
  const wxString message = CompletionMessage(summary);
  // Nothing in the folder to look at when every item failed.
  const long buttons = summary.written.empty() && summary.already_there == 0 ? wxOK : wxYES_NO;
  const int answer_id =
      wxMessageBox(message, failed ? _("Warn!") : wxString(),
                   buttons | (failed ? wxICON_WARNING : 0), WindowRegistry::Get().frame_);
  if (answer_id == wxYES) AppUtil::OpenFolder(event.GetString());
}
