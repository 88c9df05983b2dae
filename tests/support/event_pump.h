// Running the toolkit's events from a test until something has happened,
// and answering modal dialogs without a user.
#ifndef TABFERRO_TESTS_EVENT_PUMP_H
#define TABFERRO_TESTS_EVENT_PUMP_H

#include <wx/modalhook.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// Processes pending events until done() is true or timeout_ms has passed.
// Returns done().
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 20000);
// Processes pending events for a while.
void PumpFor(int ms);
// Processes the events already queued, the toolkit's and the program's own,
// until none is left; false if they have not run out after timeout_ms.
bool PumpQueued(int timeout_ms = 20000);

// While it exists, every modal dialog is recorded instead of shown and
// answered with answer (or by the answerer, when one is set).
class DialogRecorder : public wxModalDialogHook {
 public:
  struct Shown {
    wxString title;
    wxString message;
  };

  explicit DialogRecorder(int answer = wxID_OK);
  ~DialogRecorder() override;

  const std::vector<Shown>& shown() const { return shown_; }
  void set_answer(int answer) { answer_ = answer; }
  void set_answerer(std::function<int(wxDialog*)> answerer) { answerer_ = std::move(answerer); }

 protected:
  int Enter(wxDialog* dialog) override;
  void Exit(wxDialog*) override {}

 private:
  int answer_;
  std::function<int(wxDialog*)> answerer_;
  std::vector<Shown> shown_;
};

#endif
