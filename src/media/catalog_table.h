// Everything the program knows per category, kept as data: the tree, the
// list fillers, the options, the export commands and the command-line tool
// all read this one table.
#ifndef TABFERRO_MEDIA_CATALOG_TABLE_H
#define TABFERRO_MEDIA_CATALOG_TABLE_H

#include <plist/plist.h>
#include <wx/string.h>

#include <vector>

#include "media/catalog_type.h"
#include "media/device.h"
#include "media/device_context.h"

struct CatalogInfo {
  CatalogType type;
  const char* name;          // English name: tree label, default folder name
  const char* icon;          // navigation icon, also each row's type icon
  const char* option_key;    // its folder's key in the options file
  const char* export_label;  // the command exporting it whole
  int open_folder_command;
  const char* open_folder_label;
  PlistHolder DeviceContext::*list;
  plist_t (Device::*fetch)(unsigned, unsigned);
  // Grouped lists (books, playlists): the group's name key, the type of one
  // group and the command exporting one group. Null / DeviceRoot otherwise.
  const char* group_key;
  CatalogType group_type;
  const char* group_export_label;
  const char* cli_name;  // how users name it on the command line
};

class CatalogTable {
 public:
  static constexpr size_t kCategoryCount = 11;

  // The eleven categories, in the order users see them.
  static const std::vector<CatalogInfo>& Categories();
  // The place of a category in that order (a catalog or playlist: its
  // parent's); -1 for DeviceRoot and unknown values.
  static int IndexOf(CatalogType type);
  // The entry of a category; a catalog or playlist gives its parent's.
  // Null for DeviceRoot and unknown values.
  static const CatalogInfo* Find(CatalogType type);
  static const CatalogInfo* FindByCliName(const wxString& name);
  // The command id that exports a category (5099 + its value).
  static int ExportCommand(CatalogType type) { return 5099 + static_cast<int>(type); }
  static bool IsPicture(CatalogType type) {
    return type == CatalogType::CameraRoll || type == CatalogType::Photo;
  }
};

#endif
