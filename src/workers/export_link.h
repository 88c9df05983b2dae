// What one export's worker and the window share: the user's stop, the
// hand-off by which the worker waits until the window has shown its
// progress, and the summary it ends with. Every export has its own, so a
// worker still finishing an item after a Cancel is neither started again
// by the next export nor answered in its place, and the window tells its
// late messages from those of the export it shows.
#ifndef TABFERRO_WORKERS_EXPORT_LINK_H
#define TABFERRO_WORKERS_EXPORT_LINK_H

#include <wx/thread.h>

#include <atomic>

#include "export/export_summary.h"

class ExportLink {
 public:
  ExportLink() = default;
  ExportLink(const ExportLink&) = delete;
  ExportLink& operator=(const ExportLink&) = delete;

  // Never waits: the worker sees it at its next progress step or item.
  void Stop() { stopped_ = true; }
  bool Stopped() const { return stopped_; }

  wxMutex hand_off_lock;
  wxCondition answered{hand_off_lock};
  // Written by the worker before it sends its completion (109).
  ExportSummary summary;

 private:
  std::atomic<bool> stopped_{false};
};

#endif
