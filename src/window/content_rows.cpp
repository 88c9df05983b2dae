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

// wxString has no move constructor, so std::move copies one; a swap is what
// moves it. Twenty thousand rows are built at once.
wxString Take(wxString& text) {
  wxString taken;
  taken.swap(text);
  return taken;
}

// The cells every list shows (title or name, time, size), then a content
// list's tags. The title stays in the record for the row's data.
Row RowOf(MediaRecord& record, bool tags) {
  Row row;
  row.bytes = record.size;
  CheckListModel::Texts texts(tags ? 6 : 3);
  texts[0] = record.title;
  texts[1].swap(record.time);
  SizeText(record).swap(texts[2]);
  if (tags) {
    texts[3].swap(record.genre);
    texts[4].swap(record.artist);
    texts[5].swap(record.album);
  }
  row.texts = std::make_shared<const CheckListModel::Texts>(std::move(texts));
  return row;
}

}  // namespace

std::vector<Row> ContentRows::ForCategory(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  MediaRecordDecoder::ForEach(type, list, [&rows, type](MediaRecord&& record) {
    Row row = RowOf(record, true);
    row.data = std::make_shared<PublicListViewData>(
        static_cast<int>(type), record.size, record.path.utf8_string(), record.group.utf8_string(),
        record.title.utf8_string());
    rows.push_back(std::move(row));
  });
  return rows;
}

std::vector<Row> ContentRows::ForPictures(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  MediaRecordDecoder::ForEach(type, list, [&rows](MediaRecord&& record) {
    Row row = RowOf(record, false);
    row.data =
        std::make_shared<PictureListViewData>(record.size, Take(record.path), Take(record.title),
                                              Take(record.companion_path), Take(record.time));
    rows.push_back(std::move(row));
  });
  return rows;
}
