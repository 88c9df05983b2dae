#include "window/shown_export_request.h"

#include "export/export_list_collector.h"
#include "window/check_list_model.h"
#include "window/command_id.h"
#include "window/media_row_data.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "window/right_pane.h"
#include "window/window_registry.h"

std::unique_ptr<ExportCatalogInfo> ShownExportRequest::Make(bool every) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.ContentViewShown()) return nullptr;
  RightPane* pane = windows.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    const CheckListModel* model = CheckListModel::Of(windows.public_list_);
    // Every row of the shared list comes from one category.
    const CatalogType category = model->GetCount() > 0
                                     ? static_cast<const MediaRowData*>(model->Data(0))->record.kind
                                     : CatalogType::Music;
    auto request = std::make_unique<ExportCatalogInfo>(category);
    AddListRows(request->item_list, windows.public_list_, !every);
    return request;
  }
  const struct {
    int view;
    CatalogType category;
    wxDataViewCtrl* list;
    PictureIconView* icons;
  } picture_views[] = {
      {kCameraRollIconView, CatalogType::CameraRoll, nullptr, windows.camera_roll_icon_view_},
      {kCameraRollListView, CatalogType::CameraRoll, windows.camera_roll_list_view_, nullptr},
      {kPhotoIconView, CatalogType::Photo, nullptr, windows.photo_icon_view_},
      {kPhotoListView, CatalogType::Photo, windows.photo_list_view_, nullptr},
  };
  for (const auto& shown : picture_views) {
    if (!pane->KTIsShown(shown.view)) continue;
    auto request = std::make_unique<ExportCatalogInfo>(shown.category);
    if (shown.icons) {
      AddTiles(request->item_list, shown.icons, !every);
    } else {
      AddListRows(request->item_list, shown.list, !every);
    }
    return request;
  }
  return nullptr;
}

void ShownExportRequest::AddListRows(ExportItemList& items, wxDataViewCtrl* list,
                                     bool ticked_only) {
  const CheckListModel* model = CheckListModel::Of(list);
  for (unsigned row = 0; row < model->GetCount(); ++row) {
    if (ticked_only && !model->IsChecked(row)) continue;
    if (const auto* data = dynamic_cast<const MediaRowData*>(model->Data(row))) {
      ExportListCollector::AddRecord(items, data->record);
    }
  }
}

// In the icon views selection plays the part of the tick.
void ShownExportRequest::AddTiles(ExportItemList& items, PictureIconView* view,
                                  bool selected_only) {
  if (selected_only) {
    for (long i = view->GetFirstSelected(); i != -1; i = view->GetNextSelected(i)) {
      ExportListCollector::AddRecord(items, view->GetItemData(i)->record);
    }
    return;
  }
  for (long i = 0; i < view->GetItemCount(); ++i) {
    ExportListCollector::AddRecord(items, view->GetItemData(i)->record);
  }
}
