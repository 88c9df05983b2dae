#include "export/export_summary_text.h"

#include <wx/intl.h>

#include <map>

#include "base/kt_string_helper.h"

wxString ExportSummaryText::Outcome(const ExportSummary& summary, const wxString& folder) {
  const ExportItemCounts& counts = summary.counts;
  const unsigned plural = KTStringHelper::PluralCount(counts.items);
  if (summary.stopped) {
    return wxString::Format(wxPLURAL("Cancelled: %zu of %zu item exported into %s.",
                                     "Cancelled: %zu of %zu items exported into %s.", plural),
                            counts.exported, counts.items, folder);
  }
  return wxString::Format(
      wxPLURAL("Exported %zu of %zu item into %s.", "Exported %zu of %zu items into %s.", plural),
      counts.exported, counts.items, folder);
}

wxString ExportSummaryText::Counts(const ExportSummary& summary) {
  const ExportItemCounts& counts = summary.counts;
  wxString text;
  if (counts.already_there > 0) {
    text += wxString::Format(wxPLURAL("%zu already in the folder", "%zu already in the folder",
                                      KTStringHelper::PluralCount(counts.already_there)),
                             counts.already_there) +
            "\n";
  }
  if (counts.converted > 0) {
    text += wxString::Format(wxPLURAL("%zu converted to JPEG", "%zu converted to JPEG",
                                      KTStringHelper::PluralCount(counts.converted)),
                             counts.converted) +
            "\n";
  }
  if (summary.tags_not_written > 0) {
    text += wxString::Format(wxPLURAL("%zu song exported without the library's tags: its file "
                                      "does not take them",
                                      "%zu songs exported without the library's tags: their "
                                      "files do not take them",
                                      KTStringHelper::PluralCount(summary.tags_not_written)),
                             summary.tags_not_written) +
            "\n";
  }
  return text;
}

wxString ExportSummaryText::ReasonLines(const std::vector<ExportFailure>& list, size_t limit) {
  std::map<wxString, size_t> sharing;
  for (const ExportFailure& failure : list) ++sharing[failure.reason];
  std::vector<wxString> lines;
  std::map<wxString, bool> grouped;
  for (const ExportFailure& failure : list) {
    const size_t count = sharing[failure.reason];
    if (count < kGroupFrom) {
      lines.push_back(failure.title + ": " + failure.reason);
    } else if (!grouped[failure.reason]) {
      grouped[failure.reason] = true;
      lines.push_back(wxString::Format(
          wxPLURAL("%s (%zu item)", "%s (%zu items)", KTStringHelper::PluralCount(count)),
          failure.reason, count));
    }
  }
  wxString text;
  for (size_t i = 0; i < lines.size() && i < limit; ++i) text += lines[i] + "\n";
  if (lines.size() > limit)
    text += wxString::Format(_("... and %zu more."), lines.size() - limit) + "\n";
  return text;
}
