// Shows a running export: on a terminal one progress bar line redrawn in
// place, otherwise one plain line per item copied (for logs and cron mail;
// an item skipped as already in the folder gets none), or nothing at all.
// It stops the export when a stop signal has arrived.
#ifndef TABFERRO_TOOLS_CLI_TERMINAL_EXPORT_OBSERVER_H
#define TABFERRO_TOOLS_CLI_TERMINAL_EXPORT_OBSERVER_H

#include <wx/string.h>

#include "export/export_job_progress.h"
#include "export/export_observer.h"

class TerminalExportObserver : public ExportObserver {
 public:
  enum class Shown { kBar, kLines, kNothing };
  // kBar: a progress bar width cells wide at most, for the export of list.
  TerminalExportObserver(Shown shown, size_t width, const ExportItemList& list)
      : shown_(shown), width_(width), job_(list) {}

  bool OnItemStart(size_t index, size_t count, const wxString& progress_text) override;
  bool OnProgressStep(int step) override;
  bool OnItemEnd() override;
  bool IsStopRequested() override;
  void OnItemOutcome(Outcome outcome, const wxString& title, const wxString& device_path,
                     const wxString& detail) override;

  // Takes the bar off the screen, so the summary starts on a clean line.
  void Finish();

 private:
  void Draw();
  // The current item's line, once, unless it was skipped.
  void WriteLine();

  Shown shown_;
  size_t width_;
  ExportJobProgress job_;
  wxString drawn_line_;
  wxString text_;
  bool drawn_ = false;
  // Of the current item, in kLines.
  bool line_written_ = false;
  bool skipped_ = false;
};

#endif
