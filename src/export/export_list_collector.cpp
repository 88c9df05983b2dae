#include "export/export_list_collector.h"

#include "common/picture_name.h"
#include "common/plist_value.h"

namespace {

void AppendGroup(ExportItemList& items, plist_t group, const char* name_key) {
  const wxString name = PlistValue::String(group, name_key);
  plist_t entries = PlistValue::Array(group, "item");
  for (uint32_t i = 0; i < PlistValue::Size(entries); ++i) {
    plist_t item = PlistValue::At(entries, i);
    items.Add(new ExportItemInfo(PlistValue::String(item, "path"), name,
                                 PlistValue::String(item, "title")));
  }
}

void AppendGroups(ExportItemList& items, plist_t groups, const char* name_key) {
  for (uint32_t i = 0; i < PlistValue::Size(groups); ++i) {
    AppendGroup(items, PlistValue::At(groups, i), name_key);
  }
}

}  // namespace

void ExportListCollector::GetExportList(ExportItemList& items, plist_t list) {
  plist_t entries = PlistValue::Array(list, "item");
  for (uint32_t i = 0; i < PlistValue::Size(entries); ++i) {
    plist_t item = PlistValue::At(entries, i);
    items.Add(new ExportItemInfo(PlistValue::String(item, "path"), wxString(),
                                 PlistValue::String(item, "title")));
  }
}

void ExportListCollector::GetPictureExportList(ExportItemList& items, plist_t list) {
  plist_t entries = PlistValue::Array(list, "item");
  for (uint32_t i = 0; i < PlistValue::Size(entries); ++i) {
    const wxString path = PlistValue::String(PlistValue::At(entries, i), "path");
    items.Add(new ExportItemInfo(path, wxString(), PictureName::FromPath(path)));
  }
}

void ExportListCollector::GetBookExportList(ExportItemList& items, plist_t books) {
  AppendGroups(items, books, "catalog");
}

void ExportListCollector::GetSubBookExportList(ExportItemList& items, plist_t catalog) {
  AppendGroup(items, catalog, "catalog");
}

void ExportListCollector::GetPlaylistExportList(ExportItemList& items, plist_t playlists) {
  AppendGroups(items, playlists, "name");
}

void ExportListCollector::GetSubPlaylistExportList(ExportItemList& items, plist_t playlist) {
  AppendGroup(items, playlist, "name");
}

void ExportListCollector::ForCategory(ExportItemList& items, CatalogType type, plist_t node) {
  switch (type) {
    case CatalogType::Book:
      GetBookExportList(items, node);
      break;
    case CatalogType::SubBook:
      GetSubBookExportList(items, node);
      break;
    case CatalogType::Playlist:
      GetPlaylistExportList(items, node);
      break;
    case CatalogType::SubPlaylist:
      GetSubPlaylistExportList(items, node);
      break;
    case CatalogType::CameraRoll:
    case CatalogType::Photo:
      GetPictureExportList(items, node);
      break;
    default:
      GetExportList(items, node);
  }
}
