#include "window/video_player.h"

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/process.h>
#include <wx/utils.h>

namespace {

const char kOpener[] = "xdg-open";

// xdg-open ends once the player has started (or at once with an error);
// its status then says whether one was found.
// The dialog that started it may be closed by then: the message has no
// parent.
class OpenerProcess : public wxProcess {
 public:
  void OnTerminate(int, int status) override {
    if (status != 0) VideoPlayer::ShowFailure(nullptr, VideoPlayer::Failure(status));
    delete this;
  }
};

}  // namespace

wxString VideoPlayer::Failure(int status) {
  // 3: a tool xdg-open needs is missing; 4: no program for the file.
  if (status < 0 || status == 3 || status == 4)
    return _(
        "No program to play videos is installed. Install a video player (such as "
        "Totem or VLC) to watch videos from the device.");
  return _("The video player could not be started.");
}

void VideoPlayer::ShowFailure(wxWindow* parent, const wxString& reason) {
  wxMessageBox(reason, _("Play video"), wxOK | wxICON_WARNING, parent);
}

void VideoPlayer::Open(wxWindow* parent, const wxString& file) {
  wxPathList path;
  path.AddEnvList("PATH");
  const wxString opener = path.FindAbsoluteValidPath(kOpener);
  if (opener.empty()) {
    ShowFailure(parent, Failure(-1));
    return;
  }
  const wxString program = opener;
  const wchar_t* const arguments[] = {program.wc_str(), file.wc_str(), nullptr};
  auto* process = new OpenerProcess;
  if (wxExecute(arguments, wxEXEC_ASYNC, process) <= 0) {
    delete process;
    ShowFailure(parent, Failure(-1));
  }
}
