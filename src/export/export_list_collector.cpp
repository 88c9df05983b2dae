#include "export/export_list_collector.h"

#include "export/date_folder.h"
#include "media/catalog_table.h"
#include "media/media_record_decoder.h"

void ExportListCollector::AddRecord(ExportItemList& items, const MediaRecord& record) {
  const size_t first = items.GetCount();
  Add(items, wxString::FromUTF8(record.path), wxString::FromUTF8(record.group),
      wxString::FromUTF8(record.title), wxString::FromUTF8(record.companion_path),
      CatalogTable::IsPicture(record.kind) ? record.taken : 0);
  ExportItemInfo& item = items.Item(first);
  item.artist = wxString::FromUTF8(record.artist);
  item.album = wxString::FromUTF8(record.album);
  item.album_artist = wxString::FromUTF8(record.album_artist);
  item.genre = wxString::FromUTF8(record.genre);
  item.composer = wxString::FromUTF8(record.composer);
  item.numbers = record.numbers;
  item.video = record.video;
  if (record.has_duration) item.milliseconds = record.milliseconds;
  // A Live Photo's size is its two files'.
  item.size = record.size - record.companion_size;
  if (record.IsLivePhoto()) items.Item(first + 1).size = record.companion_size;
  if (CatalogTable::IsPicture(record.kind)) {
    // Both files of a Live Photo go into the same date folder. A moment of
    // 0 is no date, whatever the text shows.
    const std::string day =
        record.taken != 0 ? DateFolder::DateOfShownTime(record.time) : std::string();
    for (size_t i = first; i < items.GetCount(); ++i) items.Item(i).day = day;
  }
}

void ExportListCollector::DateFromArrived(ExportItemList& items, const PictureDates& dates) {
  for (size_t i = 0; i < items.GetCount(); ++i) {
    ExportItemInfo& item = items.Item(i);
    if (item.time != 0) continue;
    const wxString& picture = item.pairs_with.empty() ? item.path : item.pairs_with;
    MediaRecord dated;
    dated.path = picture.utf8_string();
    if (!dates.Fill(dated)) continue;
    item.time = dated.taken;
    // The day as the phone showed it, for date folders.
    if (item.day.empty() && dated.taken != 0) item.day = DateFolder::DateOfShownTime(dated.time);
  }
}

void ExportListCollector::Append(ExportItemList& items, CatalogType type, plist_t node) {
  MediaRecordDecoder::ForEach(type, node,
                              [&items](MediaRecord&& record) { AddRecord(items, record); });
}

void ExportListCollector::Add(ExportItemList& items, const wxString& path, const wxString& group,
                              const wxString& title, const wxString& companion_path, int64_t time) {
  items.Add(new ExportItemInfo(path, group, title, time));
  if (!companion_path.empty()) {
    ExportItemInfo* video = new ExportItemInfo(companion_path, group, title, time);
    video->pairs_with = path;
    items.Add(video);
  }
}

void ExportListCollector::GetExportList(ExportItemList& items, plist_t list) {
  Append(items, CatalogType::Music, list);
}

void ExportListCollector::ForCategory(ExportItemList& items, CatalogType type, plist_t node) {
  Append(items, type, node);
}
