// Turns the device library's category lists into export items: whole
// categories, every catalog or playlist, or one of them. Items are read
// through the one decoder the lists and the command-line tool use, so an
// item exports under the title it is shown with.
#ifndef TABFERRO_EXPORT_EXPORT_LIST_COLLECTOR_H
#define TABFERRO_EXPORT_EXPORT_LIST_COLLECTOR_H

#include <plist/plist.h>

#include <cstdint>

#include "export/export_item_list.h"
#include "media/catalog_type.h"
#include "media/media_record.h"
#include "media/picture_dates.h"

class ExportListCollector {
 public:
  // A flat media list's items (the Export button's whole Music).
  static void GetExportList(ExportItemList& items, plist_t list);
  // The items of a category node: node is the category's list (every
  // catalog or playlist in order for Book and Playlist, each item with its
  // group), or the one catalog or playlist for SubBook and SubPlaylist.
  // Pictures are titled with their display name; a Live Photo gives two
  // items, its picture and then its video.
  static void ForCategory(ExportItemList& items, CatalogType type, plist_t node);
  // The items of one record, the one way a list item becomes an export
  // item: the item, then a Live Photo's video. A picture is dated when it
  // was taken (see ExportItemInfo::time), the rest keep the device file's
  // time; artist and play time are for a playlist's file.
  static void AddRecord(ExportItemList& items, const MediaRecord& record);
  // Dates the pictures (and a Live Photo's video) that were made into items
  // before their capture date had arrived, and gives them the day it shows.
  static void DateFromArrived(ExportItemList& items, const PictureDates& dates);

 private:
  static void Add(ExportItemList& items, const wxString& path, const wxString& group,
                  const wxString& title, const wxString& companion_path, int64_t time);
  static void Append(ExportItemList& items, CatalogType type, plist_t node);
};

#endif
