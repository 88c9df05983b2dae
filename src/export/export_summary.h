// The outcome of an export: what arrived, what did not, and why.
#ifndef TABFERRO_EXPORT_EXPORT_SUMMARY_H
#define TABFERRO_EXPORT_EXPORT_SUMMARY_H

#include <wx/string.h>

#include <vector>

#include "export/export_item_counts.h"

struct ExportFailure {
  wxString title;   // the item's title
  wxString path;    // its path on the device
  wxString reason;  // translated, for the user
};

struct ExportSummary {
  // Why the export folder could not be used at all, naming it; nothing was
  // copied then. "" when it could.
  wxString unusable_destination;
  bool stopped = false;           // the user stopped it
  std::vector<wxString> written;  // final paths of the items that arrived
  std::vector<ExportFailure> failures;
  size_t already_there = 0;  // skipped: the folder held their files already
  // Items that arrived, but not all as asked (a picture kept as HEIC), and
  // a playlist file that could not be written.
  std::vector<ExportFailure> warnings;
  // Songs that arrived as the device had them, without the library's tags
  // asked for: formats whose tags are not written here.
  size_t tags_not_written = 0;
  wxString last_folder;  // destination folder of the last item handled
  // The same outcome in items, as the summaries tell it; written, failures
  // and already_there count files.
  ExportItemCounts counts;
};

#endif
