#include "settings/do_check_for_update.h"

#include <wx/event.h>
#include <wx/mstream.h>

#include "base/my_event.h"
#include "settings/domain_option.h"
#include "settings/http_fetch.h"

DoCheckForUpdate::DoCheckForUpdate(const wxString& url, int timeout_seconds, wxEvtHandler* target)
    : wxThread(wxTHREAD_DETACHED),
      url_(url.utf8_string()),
      timeout_seconds_(timeout_seconds),
      target_(target) {}

void DoCheckForUpdate::Start(const wxString& url, int timeout_seconds, wxEvtHandler* target) {
  HttpFetch::Init();
  DoCheckForUpdate* worker = new DoCheckForUpdate(url, timeout_seconds, target);
  if (worker->Run() != wxTHREAD_NO_ERROR) {
    delete worker;
    QueueResult(target, wxString());
  }
}

wxThread::ExitCode DoCheckForUpdate::Entry() {
  std::string body;
  wxString version;
  if (HttpFetch::Get(url_, timeout_seconds_, &body)) {
    wxMemoryInputStream stream(body.data(), body.size());
    version = DomainOption::CreateXmlFromInputStream(&stream);
  }
  QueueResult(target_, version);
  return nullptr;
}

void DoCheckForUpdate::QueueResult(wxEvtHandler* target, const wxString& version) {
  wxCommandEvent* event = new wxCommandEvent(wxEVT_CHECK_FOR_UPDATE, 0);
  // A copy of its own, so no text is shared between the two threads.
  event->SetString(wxString(version.wc_str()));
  target->QueueEvent(event);
}
