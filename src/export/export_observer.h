// What a running export tells whoever started it, and asks it: the window's
// worker thread answers through the progress dialog, the command-line tool
// through the terminal.
#ifndef TABFERRO_EXPORT_EXPORT_OBSERVER_H
#define TABFERRO_EXPORT_EXPORT_OBSERVER_H

#include <wx/string.h>

#include <cstddef>

class ExportObserver {
 public:
  virtual ~ExportObserver() {}
  // Before item index (from 0) of count, with the progress line to show.
  // Returning false stops the export before the item.
  virtual bool OnItemStart(size_t index, size_t count, const wxString& progress_text) = 0;
  // During a file copy: progress of the current file, 0 to 10000. Returning
  // false stops the export; the file being copied is discarded.
  virtual bool OnProgressStep(int step) = 0;
  // After an item, whether it arrived or failed. Returning false stops.
  virtual bool OnItemEnd() = 0;
  // Asked where no progress step comes (after an e-book's folder copy).
  virtual bool IsStopRequested() = 0;

  enum class Outcome { kExported, kAlreadyThere, kFailed };
  // What became of an item, once known: exported (detail: the file's path;
  // told when it has its final name, which may be items later), found in
  // the folder already (the file's path), or failed (the reason).
  virtual void OnItemOutcome(Outcome /*outcome*/, const wxString& /*title*/,
                             const wxString& /*device_path*/, const wxString& /*detail*/) {}
};

#endif
