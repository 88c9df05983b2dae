#include "export/export_list_collector.h"

#include "device/media_record_decoder.h"

void ExportListCollector::Append(ExportItemList& items, CatalogType type, plist_t node) {
  MediaRecordDecoder::ForEach(type, node, [&items](MediaRecord&& record) {
    Add(items, record.path, record.group, record.title, record.companion_path);
  });
}

void ExportListCollector::Add(ExportItemList& items, const wxString& path, const wxString& group,
                              const wxString& title, const wxString& companion_path) {
  items.Add(new ExportItemInfo(path, group, title));
  if (!companion_path.empty()) {
    ExportItemInfo* video = new ExportItemInfo(companion_path, group, title);
    video->pairs_with = path;
    items.Add(video);
  }
}

void ExportListCollector::AddPicture(ExportItemList& items, const wxString& path,
                                     const wxString& name, const wxString& companion_path) {
  Add(items, path, wxString(), name, companion_path);
}

void ExportListCollector::GetExportList(ExportItemList& items, plist_t list) {
  Append(items, CatalogType::Music, list);
}

void ExportListCollector::ForCategory(ExportItemList& items, CatalogType type, plist_t node) {
  Append(items, type, node);
}
