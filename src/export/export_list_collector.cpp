#include "export/export_list_collector.h"

#include "device/media_record_decoder.h"

void ExportListCollector::Append(ExportItemList& items, CatalogType type, plist_t node) {
  MediaRecordDecoder::ForEach(type, node, [&items](MediaRecord&& record) {
    ExportItemInfo* item = new ExportItemInfo(record.path, record.group, record.title);
    item->artist = record.artist;
    if (record.has_duration) item->milliseconds = record.milliseconds;
    items.Add(item);
  });
}

void ExportListCollector::GetExportList(ExportItemList& items, plist_t list) {
  Append(items, CatalogType::Music, list);
}

void ExportListCollector::ForCategory(ExportItemList& items, CatalogType type, plist_t node) {
  Append(items, type, node);
}
