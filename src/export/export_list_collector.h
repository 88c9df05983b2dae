// Turns the device library's category lists into export items: whole
// categories, every catalog or playlist, or one of them.
#ifndef TABFERRO_EXPORT_EXPORT_LIST_COLLECTOR_H
#define TABFERRO_EXPORT_EXPORT_LIST_COLLECTOR_H

#include <plist/plist.h>

#include "app/catalog_type.h"
#include "export/export_item_list.h"

class ExportListCollector {
 public:
  // A flat list's items: path and title.
  static void GetExportList(ExportItemList& items, plist_t list);
  // A picture list's items, titled with the picture's display name.
  static void GetPictureExportList(ExportItemList& items, plist_t list);
  // Every catalog's items in order, each with its catalog as group.
  static void GetBookExportList(ExportItemList& items, plist_t books);
  static void GetSubBookExportList(ExportItemList& items, plist_t catalog);
  // Every playlist's items in order, each with its playlist as group.
  static void GetPlaylistExportList(ExportItemList& items, plist_t playlists);
  static void GetSubPlaylistExportList(ExportItemList& items, plist_t playlist);
  // The collector a category node needs: node is the category's list, or
  // the one catalog or playlist for SubBook and SubPlaylist.
  static void ForCategory(ExportItemList& items, CatalogType type, plist_t node);
};

#endif
