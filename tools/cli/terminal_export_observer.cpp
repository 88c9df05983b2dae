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
  if (bar_) {
    Draw();
  } else {
    CliOutput::Out(text_ + "\n");
    CliOutput::Flush();
  }
  return true;
}

bool TerminalExportObserver::OnProgressStep(int step) {
  if (StopSignal::Requested()) return false;
  step_ = step;
  if (bar_) Draw();
  return true;
}

bool TerminalExportObserver::OnItemEnd() { return !StopSignal::Requested(); }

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
  if (!bar_ || !drawn_) return;
  CliOutput::Out("\r\x1b[K");
  CliOutput::Flush();
  drawn_ = false;
}
