#include "json_export_observer.h"

#include <vector>

#include "cli_output.h"
#include "export/export_summary.h"
#include "json_writer.h"

namespace {

void WriteJsonLine(const JsonWriter& writer) {
  CliOutput::OutUtf8(writer.Text());
  CliOutput::Flush();
}

void FailureList(JsonWriter& writer, const char* key, const std::vector<ExportFailure>& list) {
  writer.Key(key);
  writer.BeginArray();
  for (const ExportFailure& failure : list) {
    writer.BeginObject();
    writer.Member("title", failure.title);
    writer.Member("device_path", failure.path);
    writer.Member("reason", failure.reason);
    writer.EndObject();
  }
  writer.EndArray();
}

}  // namespace

void JsonExportObserver::OnItemOutcome(Outcome outcome, const wxString& title,
                                       const wxString& device_path, const wxString& detail) {
  JsonWriter writer(true);
  writer.BeginObject();
  writer.Member("event", outcome == Outcome::kExported       ? "item-done"
                         : outcome == Outcome::kAlreadyThere ? "item-skipped"
                                                             : "item-failed");
  writer.Member("title", title);
  writer.Member("device_path", device_path);
  writer.Member(outcome == Outcome::kFailed ? "reason" : "file", detail);
  writer.EndObject();
  WriteJsonLine(writer);
}

void JsonExportObserver::Start(const wxString& device, const wxString& category,
                               const wxString& folder, size_t items) {
  JsonWriter writer(true);
  writer.BeginObject();
  writer.Member("event", "start");
  writer.Member("device", device);
  writer.Member("category", category);
  writer.Member("folder", folder);
  writer.Member("items", items);
  writer.EndObject();
  WriteJsonLine(writer);
}

void JsonExportObserver::Summary(const ExportSummary& summary, const wxString& folder) {
  JsonWriter writer(true);
  writer.BeginObject();
  writer.Member("event", "summary");
  writer.Member("folder", folder);
  // Items as the device's lists count them, as in the window.
  writer.Member("items", summary.counts.items);
  writer.Member("exported", summary.counts.exported);
  writer.Member("already_there", summary.counts.already_there);
  writer.Member("converted", summary.counts.converted);
  writer.Member("failed", summary.counts.failed);
  writer.Member("tags_not_written", summary.tags_not_written);
  FailureList(writer, "failures", summary.failures);
  FailureList(writer, "warnings", summary.warnings);
  writer.Key("stopped");
  writer.Bool(summary.stopped);
  if (!summary.unusable_destination.empty())
    writer.Member("unusable_destination", summary.unusable_destination);
  writer.EndObject();
  WriteJsonLine(writer);
}
