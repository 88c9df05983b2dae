#include "window/content_filler.h"

#include <wx/dataview.h>

#include "media/device_context.h"
#include "skin/image_util.h"
#include "window/check_list_model.h"
#include "window/content_rows.h"
#include "window/device_content_view.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window/window_registry.h"
#include "workers/app_data.h"

namespace {

const char kPlaceholder[] = "image/client/picture-view/unload_picture.png";
// A picture list's row icons, in the order of ContentRows::PictureIcon.
const char* const kPictureRowImages[] = {"image/client/list/photo.png",
                                         "image/client/list/video.png",
                                         "image/client/list/live_photo.png"};

// An icon view of pictures, the number of its page in the right pane's
// content view, and its workers' channel.
struct PictureViews {
  PictureIconView* icons;
  int sub_view;
  PictureChannel& channel;
};

PictureViews ViewsOf(CatalogType type) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (type == CatalogType::Photo) return {windows.photo_icon_view_, 3, AppData::photo_pictures_};
  return {windows.camera_roll_icon_view_, 1, AppData::camera_roll_pictures_};
}

}  // namespace

void ContentFiller::FillCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node) {
  CheckListModel* model = CheckListModel::Of(list);
  model->SetIcon(category_icon_(type));
  model->AppendRows(ContentRows::ForCategory(type, node));
}

void ContentFiller::FillPictureRows(wxDataViewCtrl* list, CatalogType type, plist_t node,
                                    const PictureDates* dates) {
  CheckListModel* model = CheckListModel::Of(list);
  std::vector<wxBitmap> icons;
  for (const char* name : kPictureRowImages) {
    const wxBitmapBundle bundle = ImageUtil::GetBitmapBundle(name);
    icons.push_back(bundle.IsOk() ? bundle.GetBitmapFor(list) : category_icon_(type));
  }
  model->SetIcons(std::move(icons));
  model->AppendRows(ContentRows::ForPictures(type, node, dates));
}

void ContentFiller::SaveToCopy(wxDataViewCtrl* list, PublicListViewCopy& copy) {
  const CheckListModel* model = CheckListModel::Of(list);
  copy.Reserve(copy.GetCount() + model->GetCount());
  for (unsigned row = 0; row < model->GetCount(); ++row) copy.Append(model->RowAt(row));
}

// "(All)", then each value once. The store is filled while detached from
// the list, which GTK would otherwise update row by row.
void ContentFiller::FillFilterList(wxDataViewListCtrl* filter,
                                   const std::vector<wxString>& values) {
  wxObjectDataPtr<wxDataViewListStore> store(filter->GetStore());
  store->IncRef();
  filter->AssociateModel(nullptr);
  store->DeleteAllItems();
  const wxString all = _("(All)");
  wxVector<wxVariant> row(1);
  row[0] = all;
  store->AppendItem(row);
  for (const wxString& value : values) {
    if (value == all) continue;
    row[0] = value;
    store->AppendItem(row);
  }
  filter->AssociateModel(store.get());
}

// The filter lists' handlers are unbound while the lists are emptied and
// refilled, so that doing it does not run them.
void ContentFiller::ShowCategory(CatalogType type, plist_t node) {
  WindowRegistry& windows = WindowRegistry::Get();
  DeviceContentView* content = windows.device_content_view_;
  content->UnBindFilterSelectionChangedEvent();
  CheckListModel::Of(windows.public_list_)->DeleteAllItems();
  PublicListViewCopy& copy = windows.public_list_view_copy_;
  copy.Clear();
  FillCategoryList(windows.public_list_, type, node);
  SaveToCopy(windows.public_list_, copy);
  const struct {
    wxDataViewListCtrl* filter;
    PublicListViewCopy::TagColumn column;
  } filters[] = {{windows.genre_list_, PublicListViewCopy::kGenre},
                 {windows.artist_list_, PublicListViewCopy::kArtist},
                 {windows.album_list_, PublicListViewCopy::kAlbum}};
  for (const auto& f : filters) FillFilterList(f.filter, copy.DistinctValues(f.column));
  content->BindFilterSelectionChangedEvent();
  windows.right_pane_->KTShowView(3);
}

void ContentFiller::FillPictures(const DeviceContext& device) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (device.camera_roll_list) {
    FillPictureViews(windows.camera_roll_list_view_, windows.camera_roll_icon_view_,
                     CatalogType::CameraRoll, device.camera_roll_list, device.value,
                     device.picture_dates);
  }
  if (device.photo_list) {
    FillPictureViews(windows.photo_list_view_, windows.photo_icon_view_, CatalogType::Photo,
                     device.photo_list, device.value, device.picture_dates);
  }
  thumbnails_.StartWorkers({device.device, device.value.utf8_string()});
}

void ContentFiller::FillPictureViews(wxDataViewCtrl* list, PictureIconView* icons, CatalogType type,
                                     plist_t node, const wxString& device_id,
                                     const std::shared_ptr<PictureDates>& dates) {
  CheckListModel::Of(list)->DeleteAllItems();
  FillPictureRows(list, type, node, dates.get());
  icons->SetPictureDates(dates);
  wxBitmap placeholder = ImageUtil::GetBitmapResource(kPlaceholder, wxBITMAP_TYPE_PNG);
  if (!placeholder.IsOk()) {
    placeholder = ImageUtil::Transparent(wxSize(PictureIconView::kBox, PictureIconView::kBox), 1);
  }
  thumbnails_.Fill(icons, type, node, device_id, placeholder);
}

// The rows keep their places while the dates come, so nothing moves under
// the pointer.
void ContentFiller::ShowArrivedDates(const PictureDates& dates, bool sort_again) {
  WindowRegistry& windows = WindowRegistry::Get();
  for (wxDataViewCtrl* list : {windows.camera_roll_list_view_, windows.photo_list_view_}) {
    CheckListModel* model = CheckListModel::Of(list);
    ContentRows::ShowArrivedDates(*model, dates);
    if (sort_again) model->SortAgain();
  }
}

void ContentFiller::RetireThumbnailWorkers() {
  AppData::camera_roll_pictures_.Retire();
  AppData::photo_pictures_.Retire();
}

void ContentFiller::ReleaseDevice() { thumbnails_.ReleaseDevice(); }

void ContentFiller::AnswerThumbnailRequest(wxThreadEvent& event, CatalogType type) {
  const PictureViews views = ViewsOf(type);
  thumbnails_.AnswerRequest(event, views.icons, views.sub_view, views.channel);
}

void ContentFiller::TakeThumbnail(wxThreadEvent& event, CatalogType type) {
  const PictureViews views = ViewsOf(type);
  thumbnails_.TakeResult(event, views.icons, views.channel);
}
