#include "terminal_export_observer.h"

#include "cli_output.h"
#include "stop_signal.h"
#include "terminal_text.h"

namespace {

const size_t kBarCells = 20;

}  // namespace

bool TerminalExportObserver::OnItemStart(size_t index, size_t count,
                                         const wxString& progress_text) {
  if (StopSignal::Requested()) return false;
  index_ = index;
  count_ = count;
  step_ = 0;
  text_ = TerminalText::Escape(progress_text);
  line_written_ = false;
  skipped_ = false;
  if (shown_ == Shown::kBar) Draw();
  return true;
}

bool TerminalExportObserver::OnProgressStep(int step) {
  if (StopSignal::Requested()) return false;
  step_ = step;
  if (shown_ == Shown::kBar) Draw();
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
  // The whole export's share done: finished items and the current one's step.
  const int permille =
      count_ == 0 ? 0
                  : static_cast<int>((index_ * 10000 + static_cast<size_t>(step_)) / count_ / 10);
  if (drawn_ && permille == drawn_permille_ && step_ != 0) return;
  drawn_permille_ = permille;
  const size_t filled = static_cast<size_t>(permille) * kBarCells / 1000;
  wxString line = "[" + wxString('#', filled) + wxString('.', kBarCells - filled) + "] " +
                  wxString::Format("%3d%%  ", permille / 10) + text_;
  // One cell short of the width: writing the last cell would wrap the line
  // on some terminals, and the next redraw would start a new one.
  line = TerminalText::Fit(line, width_ > 1 ? width_ - 1 : 1);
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
