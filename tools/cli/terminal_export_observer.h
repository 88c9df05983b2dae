// Shows a running export: on a terminal one progress bar line redrawn in
// place, otherwise one plain line per item (for logs and cron mail). It
// stops the export when a stop signal has arrived.
#ifndef TABFERRO_TOOLS_CLI_TERMINAL_EXPORT_OBSERVER_H
#define TABFERRO_TOOLS_CLI_TERMINAL_EXPORT_OBSERVER_H

#include <wx/string.h>

#include "export/export_observer.h"

class TerminalExportObserver : public ExportObserver {
 public:
  // bar: draw a progress bar width cells wide at most.
  TerminalExportObserver(bool bar, size_t width) : bar_(bar), width_(width) {}

  bool OnItemStart(size_t index, size_t count, const wxString& progress_text) override;
  bool OnProgressStep(int step) override;
  bool OnItemEnd() override;
  bool IsStopRequested() override;

  // Takes the bar off the screen, so the summary starts on a clean line.
  void Finish();

 private:
  void Draw();

  bool bar_;
  size_t width_;
  size_t index_ = 0;
  size_t count_ = 0;
  int step_ = 0;
  int drawn_permille_ = -1;
  wxString text_;
  bool drawn_ = false;
};

#endif
