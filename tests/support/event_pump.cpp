#include "event_pump.h"

#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + timeout_ms;
  while (!done()) {
    if (wxGetLocalTimeMillis() > end) return done();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxMilliSleep(2);
  }
  return true;
}

bool PumpQueued(int timeout_ms) {
  return PumpUntil([] { return !wxTheApp->Pending() && !wxTheApp->HasPendingEvents(); },
                   timeout_ms);
}

void PumpFor(int ms) {
  const wxLongLong end = wxGetLocalTimeMillis() + ms;
  PumpUntil([&] { return wxGetLocalTimeMillis() > end; }, ms + 1000);
}

DialogRecorder::DialogRecorder(int answer) : answer_(answer) { Register(); }

DialogRecorder::~DialogRecorder() { Unregister(); }

int DialogRecorder::Enter(wxDialog* dialog) {
  Shown shown{dialog->GetTitle(), wxString()};
  if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
    shown.title = message->GetTitle();
    shown.message = message->GetMessage();
  }
  shown_.push_back(shown);
  return answerer_ ? answerer_(dialog) : answer_;
}
