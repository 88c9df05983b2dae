#include "window/content_rows.h"

#include "base/kt_string_helper.h"
#include "media/media_record_decoder.h"
#include "media/picture_name.h"
#include "window/media_row_data.h"

namespace {

using Row = CheckListModel::Row;

std::string SizeText(const MediaRecord& record) {
  return record.has_size ? KTStringHelper::CapacityText(record.size) : std::string();
}

// A content list's cells: title, time, size and the tags.
Row RowOf(const MediaRecord& record) {
  Row row;
  row.bytes = record.size;
  row.texts = std::make_shared<const CheckListModel::Texts>(CheckListModel::Texts{
      record.title, record.time, SizeText(record), record.genre, record.artist, record.album});
  return row;
}

// A picture list's cells: the file's name with its extension, time, size;
// its icon tells a photo, a video and a Live Photo apart.
Row PictureRowOf(const MediaRecord& record) {
  Row row;
  row.bytes = record.size;
  const std::string name = PictureName::FileName(wxString::FromUTF8(record.path)).utf8_string();
  row.texts = std::make_shared<const CheckListModel::Texts>(
      CheckListModel::Texts{name, record.time, SizeText(record)});
  row.icon = PictureName::IsVideo(wxString::FromUTF8(record.path)) ? ContentRows::kVideoIcon
             : record.IsLivePhoto()                                ? ContentRows::kLivePhotoIcon
                                                                   : ContentRows::kPhotoIcon;
  return row;
}

}  // namespace

std::vector<Row> ContentRows::ForCategory(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  rows.reserve(MediaRecordDecoder::Count(type, list));
  MediaRecordDecoder::ForEach(type, list, [&rows](MediaRecord&& record) {
    Row row = RowOf(record);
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
    Row row = PictureRowOf(record);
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
    const Row row = PictureRowOf(record);
    model.ReplaceRow(i, row.texts, std::make_shared<MediaRowData>(std::move(record)));
  }
}
