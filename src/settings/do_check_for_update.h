// The worker of the update check: fetches the version document off the
// window thread, so the window keeps answering however long the network
// takes, and queues the version it names (empty on any failure) to the
// target as wxEVT_CHECK_FOR_UPDATE.
#ifndef TABFERRO_SETTINGS_DO_CHECK_FOR_UPDATE_H
#define TABFERRO_SETTINGS_DO_CHECK_FOR_UPDATE_H

#include <wx/thread.h>

#include <string>

class wxEvtHandler;

class DoCheckForUpdate : public wxThread {
 public:
  // Starts a detached worker; the target must outlive it (the main frame
  // does). When no thread can be started the failure is queued at once.
  static void Start(const wxString& url, int timeout_seconds, wxEvtHandler* target);

 protected:
  ExitCode Entry() override;

 private:
  DoCheckForUpdate(const wxString& url, int timeout_seconds, wxEvtHandler* target);
  static void QueueResult(wxEvtHandler* target, const wxString& version);

  const std::string url_;
  const int timeout_seconds_;
  wxEvtHandler* const target_;
};

#endif
