// tabferro-cli export --json: one JSON object a line on the standard output
// for each event of the export, for scripts: "start", then "item-done",
// "item-skipped" or "item-failed" per item, then "summary". It stops the
// export on a stop signal as the terminal's observer does, showing nothing
// else.
#ifndef TABFERRO_TOOLS_CLI_JSON_EXPORT_OBSERVER_H
#define TABFERRO_TOOLS_CLI_JSON_EXPORT_OBSERVER_H

#include <wx/string.h>

#include "terminal_export_observer.h"

struct ExportSummary;

class JsonExportObserver : public TerminalExportObserver {
 public:
  explicit JsonExportObserver(const ExportItemList& list)
      : TerminalExportObserver(Shown::kNothing, 0, list) {}

  void OnItemOutcome(Outcome outcome, const wxString& title, const wxString& device_path,
                     const wxString& detail) override;

  // {"event": "start", "device", "category", "folder", "items"}
  static void Start(const wxString& device, const wxString& category, const wxString& folder,
                    size_t items);
  // {"event": "summary", "folder", "items", "exported", "already_there",
  // "converted", "failed" (in items, a Live Photo being one), "failures",
  // "warnings", "stopped"}, and "unusable_destination" when the folder
  // could not be used.
  static void Summary(const ExportSummary& summary, const wxString& folder);
};

#endif
