#include "window/content_rows.h"

#include "base/kt_string_helper.h"
#include "media/media_record_decoder.h"
#include "window/media_row_data.h"

namespace {

using Row = CheckListModel::Row;

std::string SizeText(const MediaRecord& record) {
  return record.has_size ? KTStringHelper::CapacityText(record.size) : std::string();
}

// The cells every list shows (title or name, time, size), then a content
// list's tags.
Row RowOf(const MediaRecord& record, bool tags) {
  Row row;
  row.bytes = record.size;
  const std::string size = SizeText(record);
  row.texts = tags
                  ? std::make_shared<const CheckListModel::Texts>(CheckListModel::Texts{
                        record.title, record.time, size, record.genre, record.artist, record.album})
                  : std::make_shared<const CheckListModel::Texts>(
                        CheckListModel::Texts{record.title, record.time, size});
  return row;
}

}  // namespace

std::vector<Row> ContentRows::ForCategory(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  rows.reserve(MediaRecordDecoder::Count(type, list));
  MediaRecordDecoder::ForEach(type, list, [&rows](MediaRecord&& record) {
    Row row = RowOf(record, true);
    row.data = std::make_shared<MediaRowData>(std::move(record));
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<Row> ContentRows::ForPictures(CatalogType type, plist_t list,
                                          const PictureDates* dates) {
  std::vector<Row> rows;
  rows.reserve(MediaRecordDecoder::Count(type, list));
  MediaRecordDecoder::ForEach(type, list, [&rows, dates](MediaRecord&& record) {
    if (dates) dates->Fill(record);
    Row row = RowOf(record, false);
    row.data = std::make_shared<MediaRowData>(std::move(record));
    rows.push_back(std::move(row));
  });
  return rows;
}

void ContentRows::ShowArrivedDates(CheckListModel& model, const PictureDates& dates) {
  for (unsigned i = 0; i < model.GetCount(); ++i) {
    const auto* shown = static_cast<const MediaRowData*>(model.Data(i));
    if (!shown) continue;
    MediaRecord record = shown->record;
    if (!dates.Fill(record) ||
        (record.time == shown->record.time && record.taken == shown->record.taken))
      continue;
    const Row row = RowOf(record, false);
    model.ReplaceRow(i, row.texts, std::make_shared<MediaRowData>(std::move(record)));
  }
}
