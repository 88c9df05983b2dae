#include "terminal_export_observer.h"

#include "cli_output.h"
#include "stop_signal.h"
#include "terminal_text.h"

namespace {

const size_t kBarCells = 20;

}  // namespace

bool TerminalExportObserver::OnItemStart(size_t index, size_t, const wxString& progress_text) {
  if (StopSignal::Requested()) return false;
  job_.At(index, 0);
  text_ = TerminalText::Escape(progress_text);
  line_written_ = false;
  skipped_ = false;
  if (shown_ == Shown::kBar) Draw();
  return true;
}

bool TerminalExportObserver::OnProgressStep(int step) {
  if (StopSignal::Requested()) return false;
  if (shown_ == Shown::kBar) {
    job_.At(job_.file(), step);
    Draw();
  }
  // Only a copy makes steps: a skipped item is known before.
  WriteLine();
  return true;
}

bool TerminalExportObserver::OnItemEnd() {
  // An item that made no step: a book, or one that failed before its copy.
  WriteLine();
  return !StopSignal::Requested();
}

void TerminalExportObserver::OnItemOutcome(Outcome outcome, const wxString&, const wxString&,
                                           const wxString&) {
  // Only a skip is told of the current item; the others may come later.
  if (outcome == Outcome::kAlreadyThere) skipped_ = true;
}

void TerminalExportObserver::WriteLine() {
  if (shown_ != Shown::kLines || line_written_ || skipped_) return;
  CliOutput::Out(text_ + "\n");
  CliOutput::Flush();
  line_written_ = true;
}

bool TerminalExportObserver::IsStopRequested() { return StopSignal::Requested(); }

void TerminalExportObserver::Draw() {
  // The whole export's share done, by bytes where the lists tell them.
  const int permille = static_cast<int>(job_.Done() * 1000);
  const size_t filled = static_cast<size_t>(permille) * kBarCells / 1000;
  const wxString bytes = job_.BytesAndTimeLeft();
  wxString line = "[" + wxString('#', filled) + wxString('.', kBarCells - filled) + "] " +
                  wxString::Format("%3d%%  ", permille / 10) +
                  (bytes.empty() ? wxString() : bytes + "  ") + text_;
  // One cell short of the width: writing the last cell would wrap the line
  // on some terminals, and the next redraw would start a new one.
  line = TerminalText::Fit(line, width_ > 1 ? width_ - 1 : 1);
  // Redrawn only when it changed: thousands of steps per file must not
  // flood a slow terminal.
  if (drawn_ && line == drawn_line_) return;
  drawn_line_ = line;
  CliOutput::Out("\r" + line + "\x1b[K");
  CliOutput::Flush();
  drawn_ = true;
}

void TerminalExportObserver::Finish() {
  if (shown_ != Shown::kBar || !drawn_) return;
  CliOutput::Out("\r\x1b[K");
  CliOutput::Flush();
  drawn_ = false;
}
