#include "export/export_list_collector.h"

#include "device/catalog_table.h"
#include "device/media_record_decoder.h"
#include "export/export_item_time.h"

void ExportListCollector::Append(ExportItemList& items, CatalogType type, plist_t node) {
  // A picture is dated when it was taken, as its list shows; the rest keep
  // the device file's time.
  const bool picture = CatalogTable::IsPicture(type);
  MediaRecordDecoder::ForEach(type, node, [&items, picture](MediaRecord&& record) {
    items.Add(new ExportItemInfo(record.path, record.group, record.title,
                                 picture ? ExportItemTime::FromListText(record.time) : 0));
  });
}

void ExportListCollector::GetExportList(ExportItemList& items, plist_t list) {
  Append(items, CatalogType::Music, list);
}

void ExportListCollector::ForCategory(ExportItemList& items, CatalogType type, plist_t node) {
  Append(items, type, node);
}
