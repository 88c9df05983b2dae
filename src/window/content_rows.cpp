#include "window/content_rows.h"

#include "common/kt_string_helper.h"
#include "device/media_record_decoder.h"
#include "window/picture_list_view_data.h"
#include "window/public_list_view_data.h"

namespace {

using Row = CheckListModel::Row;

wxString SizeText(const MediaRecord& record) {
  return record.has_size ? KTStringHelper::GetCapacityFromBytes(record.size) : wxString();
}

// The cells every list shows (title or name, time, size), then a content
// list's tags. Moved, not copied: twenty thousand rows are built at once.
Row RowOf(MediaRecord& record, bool tags) {
  Row row;
  row.bytes = record.size;
  row.texts.reserve(tags ? 6 : 3);
  row.texts.push_back(record.title);
  row.texts.push_back(std::move(record.time));
  row.texts.push_back(SizeText(record));
  if (tags) {
    row.texts.push_back(std::move(record.genre));
    row.texts.push_back(std::move(record.artist));
    row.texts.push_back(std::move(record.album));
  }
  return row;
}

}  // namespace

std::vector<Row> ContentRows::ForCategory(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  MediaRecordDecoder::ForEach(type, list, [&rows, type](MediaRecord&& record) {
    Row row = RowOf(record, true);
    row.data.reset(new PublicListViewData(static_cast<int>(type), record.size,
                                          std::move(record.path), std::move(record.group),
                                          std::move(record.title)));
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<Row> ContentRows::ForPictures(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  MediaRecordDecoder::ForEach(type, list, [&rows](MediaRecord&& record) {
    Row row = RowOf(record, false);
    row.data.reset(
        new PictureListViewData(record.size, std::move(record.path), std::move(record.title),
                                std::move(record.companion_path), std::move(record.time)));
    rows.push_back(std::move(row));
  });
  return rows;
}
