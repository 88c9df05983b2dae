// One export request: the category, the destination folder and the items.
#ifndef TABFERRO_EXPORT_EXPORT_CATALOG_INFO_H
#define TABFERRO_EXPORT_EXPORT_CATALOG_INFO_H

#include <wx/string.h>

#include "export/export_item_list.h"
#include "media/catalog_type.h"
#include "media/date_folders.h"

class ExportCatalogInfo {
 public:
  explicit ExportCatalogInfo(CatalogType type = CatalogType::Music) : category(type) {}
  virtual ~ExportCatalogInfo() {}

  CatalogType category;
  wxString export_folder;      // set just before the export starts
  bool skip_existing = false;  // items whose file is in the folder already are skipped
  bool verify = false;         // each copy is read back and compared by its checksum
  bool convert_heic = false;   // HEIC / HEIF pictures become JPEGs
  // Pictures and videos filed in folders by the day they were taken.
  DateFolders by_date = DateFolders::kNone;
  // Where songs go (see MusicLayout): "" or "titles" for one folder named
  // by titles.
  wxString layout;
  // Songs get the device library's tags (see SongTagWriter).
  bool write_tags = false;
  ExportItemList item_list;
};

#endif
