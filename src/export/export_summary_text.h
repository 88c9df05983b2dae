// The texts that sum up an export, in items as the device's lists count
// them, the same for the window and the command-line tool.
#ifndef TABFERRO_EXPORT_EXPORT_SUMMARY_TEXT_H
#define TABFERRO_EXPORT_EXPORT_SUMMARY_TEXT_H

#include <wx/string.h>

#include <vector>

#include "export/export_summary.h"

class ExportSummaryText {
 public:
  // "Exported 4 of 6 items into FOLDER.", or after a stop "Cancelled: 2 of
  // 6 items exported into FOLDER."
  static wxString Outcome(const ExportSummary& summary, const wxString& folder);
  // One line per further count that is not 0: "1 already in the folder",
  // "1 converted to JPEG"; each ends with "\n".
  static wxString Counts(const ExportSummary& summary);
  // "title: reason" per line; where at least kGroupFrom share a reason,
  // one line "reason (N items)" for them, where the first of them was.
  // At most limit lines, then "... and N more.".
  static wxString ReasonLines(const std::vector<ExportFailure>& list, size_t limit);

  static constexpr size_t kGroupFrom = 3;
};

#endif
