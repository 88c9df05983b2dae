// The export request of what the content view shows: the ticked rows of a
// list or the selected tiles of an icon view, or all of them. Items come
// from the records the rows carry, never from the texts shown.
#ifndef TABFERRO_WINDOW_SHOWN_EXPORT_REQUEST_H
#define TABFERRO_WINDOW_SHOWN_EXPORT_REQUEST_H

#include <wx/dataview.h>

#include <memory>

#include "export/export_catalog_info.h"

class PictureIconView;

class ShownExportRequest {
 public:
  // The request of the shown sub-view's ticked rows or selected tiles (all
  // of them when every is true); null when the content view is not shown.
  static std::unique_ptr<ExportCatalogInfo> Make(bool every);

 private:
  static void AddListRows(ExportItemList& items, wxDataViewCtrl* list, bool ticked_only);
  static void AddTiles(ExportItemList& items, PictureIconView* view, bool selected_only);
};

#endif
