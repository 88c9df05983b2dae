#include "window/export_controller.h"

#include <glib.h>
#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/notifmsg.h>
#include <wx/progdlg.h>
#include <wx/time.h>

#include <vector>

#include "base/app_util.h"
#include "base/kt_string_helper.h"
#include "base/product_info.h"
#include "export/export_job_progress.h"
#include "export/export_summary.h"
#include "export/export_summary_text.h"
#include "media/device_context.h"
#include "settings/option_data.h"
#include "window/base/kt_title_bar.h"
#include "window/left_pane.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"
#include "workers/do_export_device_file.h"
#include "workers/export_link.h"
#include "workers/hand_off.h"

namespace {

// The shortest time between two redraws of the progress dialog.
const int kDialogRedrawMs = 40;

// How many failure lines the completion message shows.
const size_t kFailuresListed = 12;

// An export this long has a desktop notification at its end when the
// window is not in front: the user has turned to something else.
const std::chrono::seconds kNotifyAfter{10};

// The window's title, on its title bar and in the task bar.
void ShowFrameTitle(const wxString& title) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (windows.frame_) windows.frame_->SetTitle(title);
  if (!windows.title_bar_) return;
  windows.title_bar_->SetTitleLabel(title);
  windows.title_bar_->SetupString();
  windows.title_bar_->Refresh(false);
}

void EndProgressDialog() {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.progress_dialog_) return;
  windows.progress_dialog_->Destroy();
  windows.progress_dialog_ = nullptr;
}

// The outcome without the question about the folder, for the message box
// and the desktop notification.
wxString SummaryText(const ExportSummary& summary, const wxString& folder) {
  if (!summary.unusable_destination.empty()) return summary.unusable_destination;
  const ExportItemCounts& counts = summary.counts;
  wxString message;
  if (summary.stopped) message = ExportSummaryText::Outcome(summary, folder) + "\n";
  if (!summary.failures.empty()) {
    if (!message.empty()) message += "\n";
    const unsigned plural =
        KTStringHelper::PluralCount(summary.stopped ? counts.failed : counts.items);
    message +=
        summary.stopped
            ? wxString::Format(wxPLURAL("%zu item could not be exported:",
                                        "%zu items could not be exported:", plural),
                               counts.failed)
            : wxString::Format(
                  wxPLURAL("Export finished, but %zu of %zu item could not be exported:",
                           "Export finished, but %zu of %zu items could not be exported:", plural),
                  counts.failed, counts.items);
    message += "\n\n" + ExportSummaryText::ReasonLines(summary.failures, kFailuresListed);
  }
  if (!summary.warnings.empty()) {
    const size_t count = summary.warnings.size();
    if (!message.empty()) message += "\n";
    message += wxString::Format(
        summary.failures.empty() && !summary.stopped
            ? wxPLURAL("Export finished, with %zu warning:", "Export finished, with %zu warnings:",
                       KTStringHelper::PluralCount(count))
            : wxPLURAL("%zu warning:", "%zu warnings:", KTStringHelper::PluralCount(count)),
        count);
    message += "\n\n" + ExportSummaryText::ReasonLines(summary.warnings, kFailuresListed);
  }
  if (!message.empty()) message += "\n";
  if (!summary.stopped) message += ExportSummaryText::Outcome(summary, folder) + "\n";
  message += ExportSummaryText::Counts(summary);
  message.Trim();
  return message;
}

// Whether the export folder holds anything of this export to look at.
bool FolderHasFiles(const ExportSummary& summary) {
  return !summary.written.empty() || summary.already_there > 0;
}

wxString CompletionMessage(const ExportSummary& summary, const wxString& folder) {
  wxString message = SummaryText(summary, folder);
  if (!summary.unusable_destination.empty() || !FolderHasFiles(summary)) return message;
  const bool clean = summary.failures.empty() && summary.warnings.empty() && !summary.stopped;
  return message + "\n\n" +
         (clean ? _("Export finished! Would you like to open the export folder now?")
                : _("Would you like to open the export folder now?"));
}

}  // namespace

ExportController::ExportController(wxEvtHandler* events) : events_(events) {}

ExportController::~ExportController() = default;

void ExportController::Start(std::unique_ptr<ExportCatalogInfo> request) {
  wxString folder = OptionData::FolderFor(request->category);
  if (OptionData::data_.show_select_folder) {
    wxDirDialog chooser(WindowRegistry::Get().frame_, _("Select export folder"), folder);
    chooser.CentreOnParent(wxBOTH);
    if (chooser.ShowModal() != wxID_OK) return;
    folder = chooser.GetPath();
    folder.Replace("\\", "/");
  }
  folder_ = folder;
  Begin(std::move(request), folder);
}

ExportSummary ExportController::RunInto(std::unique_ptr<ExportCatalogInfo> request,
                                        const wxString& folder, const wxString& shown_folder) {
  ExportSummary summary;
  if (waiting_loop_) return summary;  // one at a time: the progress dialog is modal
  folder_ = shown_folder;
  if (!Begin(std::move(request), folder)) {
    summary.unusable_destination = _("The export could not be started.");
    return summary;
  }
  wxGUIEventLoop loop;
  waiting_loop_ = &loop;
  waited_summary_ = &summary;
  loop.Run();
  waiting_loop_ = nullptr;
  waited_summary_ = nullptr;
  return summary;
}

bool ExportController::Begin(std::unique_ptr<ExportCatalogInfo> request, const wxString& folder) {
  WindowRegistry& windows = WindowRegistry::Get();
  job_.reset(new ExportJobProgress(request->item_list));
  started_ = std::chrono::steady_clock::now();
  title_percent_ = -1;
  request->skip_existing = OptionData::data_.skip_existing;
  request->verify = OptionData::data_.verify_copies;
  request->layout = OptionData::data_.music_layout;
  request->write_tags = OptionData::data_.write_tags;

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

  request->export_folder = folder;
  request->convert_heic = OptionData::data_.convert_heic;
  request->by_date = OptionData::data_.by_date;
  // A worker of an export cancelled before keeps its own link, stopped.
  running_ = std::make_shared<ExportLink>();
  const DeviceContext* chosen = windows.left_pane_->ChosenDevice();
  DoExportDeviceFile* worker =
      new DoExportDeviceFile(std::move(request), chosen ? chosen->device : nullptr,
                             chosen ? chosen->picture_dates : nullptr, running_, events_);
  if (worker->Run() == wxTHREAD_NO_ERROR) return true;
  delete worker;
  running_.reset();
  EndProgressDialog();
  job_.reset();
  wxMessageBox(_("The export could not be started."), _("Warn!"), wxOK | wxCENTRE, windows.frame_);
  return false;
}

bool ExportController::Current(const ExportLink& link) const {
  return &link == running_.get() && !link.Stopped();
}

void ExportController::Cancel() {
  // The export stays the dialog's until its worker tells what arrived
  // before the Cancel, unless the user starts the next one first.
  if (running_) running_->Stop();
  EndProgressDialog();
  ShowFrameTitle(ProductInfo::GetProductAlias());
}

void ExportController::OnUpdateCurrentExportFile(wxThreadEvent& event) {
  const auto link = event.GetPayload<std::shared_ptr<ExportLink>>();
  HandOffAnswer answer(link->hand_off_lock, link->answered);
  wxProgressDialog* dialog = WindowRegistry::Get().progress_dialog_;
  if (!Current(*link) || !dialog) return;
  progress_text_ = event.GetString();
  if (job_) job_->At(static_cast<size_t>(event.GetExtraLong()), 0);
  if (!UpdateProgressDialog(dialog, dialog->GetValue())) Cancel();
}

void ExportController::OnUpdateProgressStep(wxThreadEvent& event) {
  const auto link = event.GetPayload<std::shared_ptr<ExportLink>>();
  HandOffAnswer answer(link->hand_off_lock, link->answered);
  wxProgressDialog* dialog = WindowRegistry::Get().progress_dialog_;
  if (!Current(*link) || !dialog) return;
  // The worker skips the lines of items nobody could see: each step
  // carries the line of the item it belongs to.
  progress_text_ = event.GetString();
  // The gauge never reaches its end while files remain, so the dialog does
  // not switch to its finished state.
  const int step = event.GetInt();
  if (job_) job_->At(static_cast<size_t>(event.GetExtraLong()), step);
  const int value = step < 10000 ? step : step == 10000 ? 9999 : 0;
  if (!UpdateProgressDialog(dialog, value)) Cancel();
}

// The dialog is redrawn at most every few tens of milliseconds: an export
// of thousands of small files would otherwise spend most of its time
// repainting it. A Cancel pressed in between is still seen at once.
bool ExportController::UpdateProgressDialog(wxProgressDialog* dialog, int value) {
  const wxLongLong now = wxGetLocalTimeMillis();
  if (now - last_dialog_update_ < kDialogRedrawMs) return !dialog->WasCancelled();
  last_dialog_update_ = now;
  wxString text = progress_text_;
  if (job_) {
    text += "\n" + job_->Line();
    const int percent = static_cast<int>(job_->Done() * 100);
    if (percent != title_percent_) {
      title_percent_ = percent;
      ShowFrameTitle(wxString::Format(_("%d%%"), percent) + wxString::FromUTF8(" – ") +
                     ProductInfo::GetProductAlias());
    }
  }
  return dialog->Update(value, text);
}

void ExportController::OnProgressDialogClose(wxCloseEvent&) { Cancel(); }

void ExportController::OnExportComplete(wxThreadEvent& event) {
  const auto link = event.GetPayload<std::shared_ptr<ExportLink>>();
  HandOffAnswer answer(link->hand_off_lock, link->answered);
  // A cancelled export's worker may finish its last item after the user
  // started the next export: its summary is not this dialog's.
  if (link.get() != running_.get()) return;
  running_.reset();
  WindowRegistry& windows = WindowRegistry::Get();
  // The progress dialog has the focus while the user watches it.
  const bool in_front = (windows.frame_ && windows.frame_->IsActive()) ||
                        (windows.progress_dialog_ && windows.progress_dialog_->IsActive());
  EndProgressDialog();
  ShowFrameTitle(ProductInfo::GetProductAlias());
  job_.reset();
  const ExportSummary& summary = link->summary;
  const bool failed = !summary.failures.empty() || !summary.warnings.empty() ||
                      !summary.unusable_destination.empty();
  if (waiting_loop_) {
    // The files are someone else's to place now: the summary waits until
    // RunInto has handed them over, and has no folder to open.
    *waited_summary_ = summary;
    waiting_loop_->Exit();
    if (!failed && !summary.stopped) return;
    const wxString message = SummaryText(summary, folder_);
    wxTheApp->CallAfter([message, failed] {
      wxMessageBox(message, failed ? _("Warn!") : wxString(), wxOK | (failed ? wxICON_WARNING : 0),
                   WindowRegistry::Get().frame_);
    });
    return;
  }
  if (!in_front && std::chrono::steady_clock::now() - started_ >= kNotifyAfter) {
    // Notification servers read the body as markup: a folder or file named
    // "a <b>c</b>" must show as it is.
    gchar* body = g_markup_escape_text(SummaryText(summary, folder_).utf8_str(), -1);
    wxNotificationMessage notice(ProductInfo::GetProductAlias(), wxString::FromUTF8(body),
                                 windows.frame_, failed ? wxICON_WARNING : wxICON_INFORMATION);
    g_free(body);
    notice.Show();
  }
  if (!failed && !summary.stopped && !OptionData::data_.show_finished) return;
  const wxString message = CompletionMessage(summary, folder_);
  // Nothing in the folder to look at when every item failed.
  const long buttons =
      summary.unusable_destination.empty() && FolderHasFiles(summary) ? wxYES_NO : wxOK;
  const int answer_id =
      wxMessageBox(message, failed ? _("Warn!") : wxString(),
                   buttons | (failed ? wxICON_WARNING : 0), WindowRegistry::Get().frame_);
  if (answer_id == wxYES) AppUtil::OpenFolder(event.GetString());
}
