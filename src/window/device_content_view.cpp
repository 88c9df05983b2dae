#include "window/device_content_view.h"

#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include <algorithm>

#include "window/check_list_model.h"
#include "window/command_id.h"
#include "window/drag_out.h"
#include "window/picture_icon_view.h"
#include "window/picture_preview_dialog.h"
#include "window/status_hint.h"
#include "window/window_registry.h"

namespace {

const wchar_t kCheckHeader[] = L"\u221A";  // the check column's header, never translated
const double kFilterShare = 0.4;
// The widest a duration and a size are written ("10:59:59", "1023.99MB"),
// in the widest digit.
const char kWidestDuration[] = "88:88:88";
const char kWidestSize[] = "8888.88MB";
// Room beside a header's text for the button's padding and the sort arrow,
// and beside a cell's text for its padding.
const int kHeaderRoom = 36;
const int kCellRoom = 14;

// Adds a column whose header is centred and whose cells are aligned as asked.
void AddColumn(wxDataViewCtrl* list, wxDataViewRenderer* renderer, unsigned model_column, int width,
               wxAlignment cell_alignment) {
  renderer->SetAlignment(cell_alignment | wxALIGN_CENTER_VERTICAL);
  list->AppendColumn(new wxDataViewColumn(wxEmptyString, renderer, model_column, width,
                                          wxALIGN_CENTER, wxDATAVIEW_COL_RESIZABLE));
}

void AddCheckAndTypeColumns(wxDataViewCtrl* list) {
  AddColumn(list, new wxDataViewToggleRenderer("bool", wxDATAVIEW_CELL_ACTIVATABLE), 0, 50,
            wxALIGN_CENTER);
  AddColumn(list, new wxDataViewBitmapRenderer(), 1, 50, wxALIGN_CENTER);
}

// Wide enough for its header in the current language, with the sort
// arrow, and for the widest value it shows.
void FitColumn(wxDataViewCtrl* list, unsigned column, const wxString& widest) {
  wxDataViewColumn* fitted = list->GetColumn(column);
  // GTK's headers are bold.
  const wxFont header_font = list->GetFont().Bold();
  int header = 0;
  list->GetTextExtent(fitted->GetTitle(), &header, nullptr, nullptr, nullptr, &header_font);
  const int cell = list->GetTextExtent(widest).x;
  fitted->SetWidth(std::max(header + kHeaderRoom, cell + kCellRoom));
}

wxDataViewListCtrl* CreateFilterList(wxWindow* parent, int id) {
  wxDataViewListCtrl* filter = new wxDataViewListCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                                                      wxDV_ROW_LINES | wxDV_SINGLE);
  filter->AppendTextColumn(wxEmptyString, wxDATAVIEW_CELL_INERT, 150, wxALIGN_LEFT,
                           wxDATAVIEW_COL_RESIZABLE);
  return filter;
}

}  // namespace

bool DeviceContentView::public_header_toggle_ = false;
bool DeviceContentView::picture_header_toggle_ = false;

wxIMPLEMENT_CLASS(DeviceContentView, wxPanel);

wxBEGIN_EVENT_TABLE(DeviceContentView, SkinPanel)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(kPublicListId, DeviceContentView::OnPublicColumnHeaderClicked)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(kPublicListId, DeviceContentView::OnPublicValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(kPublicListId, DeviceContentView::OnPublicItemContextMenu)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(kCameraRollListViewId,
                                   DeviceContentView::OnPictureColumnHeaderClicked)
  EVT_DATAVIEW_SELECTION_CHANGED(kCameraRollListViewId,
                                 DeviceContentView::OnPictureSelectionChanged)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(kCameraRollListViewId, DeviceContentView::OnPictureValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(kCameraRollListViewId, DeviceContentView::OnPictureItemContextMenu)
  EVT_DATAVIEW_COLUMN_HEADER_CLICK(kPhotoListViewId,
                                   DeviceContentView::OnPictureColumnHeaderClicked)
  EVT_DATAVIEW_SELECTION_CHANGED(kPhotoListViewId, DeviceContentView::OnPictureSelectionChanged)
  EVT_DATAVIEW_ITEM_VALUE_CHANGED(kPhotoListViewId, DeviceContentView::OnPictureValueChanged)
  EVT_DATAVIEW_ITEM_CONTEXT_MENU(kPhotoListViewId, DeviceContentView::OnPictureItemContextMenu)
  EVT_LIST_ITEM_SELECTED(kCameraRollIconViewId, DeviceContentView::OnPictureIconItemSelected)
  EVT_LIST_ITEM_DESELECTED(kCameraRollIconViewId, DeviceContentView::OnPictureIconItemDeselected)
  EVT_LIST_ITEM_RIGHT_CLICK(kCameraRollIconViewId, DeviceContentView::OnPictureIconItemRightClick)
  EVT_LIST_ITEM_ACTIVATED(kCameraRollIconViewId, DeviceContentView::OnPictureIconItemActivated)
  EVT_LIST_ITEM_SELECTED(kPhotoIconViewId, DeviceContentView::OnPictureIconItemSelected)
  EVT_LIST_ITEM_DESELECTED(kPhotoIconViewId, DeviceContentView::OnPictureIconItemDeselected)
  EVT_LIST_ITEM_RIGHT_CLICK(kPhotoIconViewId, DeviceContentView::OnPictureIconItemRightClick)
  EVT_LIST_ITEM_ACTIVATED(kPhotoIconViewId, DeviceContentView::OnPictureIconItemActivated)
wxEND_EVENT_TABLE()

DeviceContentView::DeviceContentView(const wxBitmapBundle& background, wxWindow* parent, int id,
                                     const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  SetBackgroundBitmap(background);
  WindowRegistry& windows = WindowRegistry::Get();

  CreatePublicView();
  windows.camera_roll_icon_view_ = CreateIconView(kCameraRollIconViewId);
  windows.camera_roll_list_view_ = CreatePictureList(kCameraRollListViewId);
  windows.photo_icon_view_ = CreateIconView(kPhotoIconViewId);
  windows.photo_list_view_ = CreatePictureList(kPhotoListViewId);
  sub_views_[kPublicSubView] = public_view_;
  sub_views_[kCameraRollIconSubView] = windows.camera_roll_icon_view_;
  sub_views_[kCameraRollListSubView] = windows.camera_roll_list_view_;
  sub_views_[kPhotoIconSubView] = windows.photo_icon_view_;
  sub_views_[kPhotoListSubView] = windows.photo_list_view_;

  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  for (wxWindow* view : sub_views_) {
    column->Add(view, 1, wxEXPAND);
    view->Hide();
  }
  SetSizer(column);
  BindFilterSelectionChangedEvent();
  SetupString();
}

void DeviceContentView::CreatePublicView() {
  WindowRegistry& windows = WindowRegistry::Get();
  public_view_ = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSP_3D | wxSP_BORDER, "splitter");
  windows.public_view_ = public_view_;

  filter_panel_ = new wxPanel(public_view_);
  wxGridSizer* filters = new wxGridSizer(1, 3, 0, 0);
  windows.genre_list_ = CreateFilterList(filter_panel_, kGenreListId);
  windows.artist_list_ = CreateFilterList(filter_panel_, kArtistListId);
  windows.album_list_ = CreateFilterList(filter_panel_, kAlbumListId);
  for (wxDataViewListCtrl* filter :
       {windows.genre_list_, windows.artist_list_, windows.album_list_}) {
    filters->Add(filter, 1, wxEXPAND);
  }
  filter_panel_->SetSizer(filters);
  windows.filter_panel_ = filter_panel_;

  public_list_ = new wxDataViewCtrl(public_view_, kPublicListId, wxDefaultPosition, wxDefaultSize,
                                    wxDV_MULTIPLE | wxDV_ROW_LINES);
  CheckListModel::Attach(public_list_, 6)
      ->SetSortKinds({CheckListModel::SortKind::kText, CheckListModel::SortKind::kDuration,
                      CheckListModel::SortKind::kBytes, CheckListModel::SortKind::kText,
                      CheckListModel::SortKind::kText, CheckListModel::SortKind::kText});
  AddCheckAndTypeColumns(public_list_);
  const struct {
    int width;
    wxAlignment alignment;
  } texts[] = {{150, wxALIGN_LEFT}, {60, wxALIGN_CENTER}, {55, wxALIGN_CENTER},
               {80, wxALIGN_LEFT},  {100, wxALIGN_LEFT},  {150, wxALIGN_LEFT}};
  for (unsigned i = 0; i < 6; ++i) {
    AddColumn(public_list_, new wxDataViewTextRenderer(), 2 + i, texts[i].width,
              texts[i].alignment);
  }
  windows.public_list_ = public_list_;
  DragOut::Enable(public_list_);

  public_view_->SplitHorizontally(filter_panel_, public_list_);
  public_view_->SetSashGravity(kFilterShare);
  public_view_->SetMinimumPaneSize(1);
}

PictureIconView* DeviceContentView::CreateIconView(int id) {
  PictureIconView* view = new PictureIconView(this, id, "listCtrl");
  DragOut::Enable(view);
  return view;
}

wxDataViewCtrl* DeviceContentView::CreatePictureList(int id) {
  wxDataViewCtrl* list = new wxDataViewCtrl(this, id, wxDefaultPosition, wxDefaultSize,
                                            wxDV_MULTIPLE | wxDV_ROW_LINES);
  CheckListModel::Attach(list, 3);
  AddCheckAndTypeColumns(list);
  AddColumn(list, new wxDataViewTextRenderer(), 2, 150, wxALIGN_LEFT);  // names with extensions
  AddColumn(list, new wxDataViewTextRenderer(), 3, 150, wxALIGN_CENTER);
  AddColumn(list, new wxDataViewTextRenderer(), 4, 80, wxALIGN_CENTER);
  DragOut::Enable(list);
  return list;
}

void DeviceContentView::SetupString() {
  const char* const public_headers[] = {
      wxTRANSLATE("Type"),   wxTRANSLATE("Title"),   wxTRANSLATE("Time"),  wxTRANSLATE("Size"),
      wxTRANSLATE("Genres"), wxTRANSLATE("Artists"), wxTRANSLATE("Albums")};
  public_list_->GetColumn(0)->SetTitle(kCheckHeader);
  for (unsigned i = 0; i < 7; ++i) {
    public_list_->GetColumn(i + 1)->SetTitle(wxGetTranslation(public_headers[i]));
  }
  WindowRegistry& windows = WindowRegistry::Get();
  windows.genre_list_->GetColumn(0)->SetTitle(_("Genres"));
  windows.artist_list_->GetColumn(0)->SetTitle(_("Artists"));
  windows.album_list_->GetColumn(0)->SetTitle(_("Albums"));
  for (wxDataViewListCtrl* filter :
       {windows.genre_list_, windows.artist_list_, windows.album_list_}) {
    if (filter->GetItemCount() > 0) filter->SetTextValue(_("(All)"), 0, 0);
  }
  for (wxDataViewCtrl* list : {windows.camera_roll_list_view_, windows.photo_list_view_}) {
    list->GetColumn(0)->SetTitle(kCheckHeader);
    list->GetColumn(1)->SetTitle(_("Type"));
    list->GetColumn(2)->SetTitle(_("Title"));
    list->GetColumn(3)->SetTitle(_("Time"));
    list->GetColumn(4)->SetTitle(_("Size"));
    FitColumn(list, 4, kWidestSize);
  }
  FitColumn(public_list_, 3, kWidestDuration);
  FitColumn(public_list_, 4, kWidestSize);
}

void DeviceContentView::ChangeLanguage() {
  SetupString();
  Refresh(true);
  Update();
}

void DeviceContentView::KTShowView(int sub_view) {
  for (wxWindow* view : sub_views_) view->Hide();
  if (sub_view >= 0 && sub_view < kContentSubViewCount) sub_views_[sub_view]->Show();
  Layout();
  if (sub_view == kPublicSubView) ShowSortOrder();
  if (sub_view == kPublicSubView && public_view_->IsSplit()) {
    public_view_->SetSashPosition(static_cast<int>(public_view_->GetClientSize().y * kFilterShare));
  }
}

bool DeviceContentView::KTIsShown(int sub_view) {
  return sub_view >= 0 && sub_view < kContentSubViewCount && sub_views_[sub_view]->IsShown();
}

void DeviceContentView::KTShowFilterPanel(bool show) {
  if (!show) {
    if (public_view_->IsSplit()) public_view_->Unsplit(filter_panel_);
    return;
  }
  if (public_view_->IsSplit()) return;
  public_view_->SplitHorizontally(filter_panel_, public_list_,
                                  static_cast<int>(public_view_->GetClientSize().y * kFilterShare));
  public_view_->SetSashGravity(kFilterShare);
  public_view_->SetMinimumPaneSize(1);
}

void DeviceContentView::KTCheckAll(wxDataViewCtrl* list, int column, bool check) {
  if (column != 0) return;
  CheckListModel* model = CheckListModel::Of(list);
  ChangeChecks(list, model->GetCount(),
               [model, check](unsigned row) { model->SetChecked(row, check); });
}

void DeviceContentView::KTInverseChecked(wxDataViewCtrl* list, int column) {
  if (column != 0) return;
  CheckListModel* model = CheckListModel::Of(list);
  ChangeChecks(list, model->GetCount(),
               [model](unsigned row) { model->SetChecked(row, !model->IsChecked(row)); });
}

// Every row reports its change, but the status hint is written once at the
// end: recounting it for each of twenty thousand rows takes seconds.
void DeviceContentView::ChangeChecks(wxDataViewCtrl* list, size_t count,
                                     const std::function<void(unsigned)>& change) {
  changing_checks_ = true;
  for (unsigned i = 0; i < count; ++i) change(i);
  changing_checks_ = false;
  UpdateStatusHint(list);
}

void DeviceContentView::UpdateStatusHint(wxDataViewCtrl* list) { StatusHint::ShowForTicked(list); }

bool DeviceContentView::KTHitTest(wxDataViewCtrl* list, const wxDataViewItem& item,
                                  wxDataViewColumn* column) {
  const wxPoint mouse = list->ScreenToClient(wxGetMousePosition());
  const wxRect cell = list->GetItemRect(item, column);
  const wxSize box = wxRendererNative::Get().GetCheckBoxSize(list);
  const wxRect check(cell.x + (cell.width - box.x) / 2, cell.y + (cell.height - box.y) / 2, box.x,
                     box.y);
  return check.Contains(mouse);
}

// Selecting rows ticks them; it never clears a tick.
void DeviceContentView::TickSelection(wxDataViewCtrl* list) {
  wxDataViewItemArray selected;
  list->GetSelections(selected);
  CheckListModel* model = CheckListModel::Of(list);
  if (selected.size() == 1) {
    // A click on the check box toggles it by itself.
    if (KTHitTest(list, selected[0], list->GetColumn(0))) return;
    model->SetChecked(model->GetRow(selected[0]), true);
    return;
  }
  ChangeChecks(list, selected.size(),
               [&](unsigned i) { model->SetChecked(model->GetRow(selected[i]), true); });
}

void DeviceContentView::OnPublicSelectionChanged(wxDataViewEvent&) { TickSelection(public_list_); }

void DeviceContentView::OnPictureSelectionChanged(wxDataViewEvent& event) {
  TickSelection(static_cast<wxDataViewCtrl*>(event.GetEventObject()));
}

// The check column's header ticks or clears every row; a text column's
// header sorts by it, and a second click reverses.
void DeviceContentView::OnPublicColumnHeaderClicked(wxDataViewEvent& event) {
  const int column = event.GetColumn();
  if (column == 0) {
    public_header_toggle_ = !public_header_toggle_;
    KTCheckAll(public_list_, 0, public_header_toggle_);
    return;
  }
  if (column < 2) return;
  CheckListModel::Of(public_list_)->SortByColumn(static_cast<unsigned>(column));
  ShowSortOrder();
}

// The header arrow follows the model's order.
void DeviceContentView::ShowSortOrder() {
  const CheckListModel* model = CheckListModel::Of(public_list_);
  for (unsigned i = 2; i < public_list_->GetColumnCount(); ++i) {
    wxDataViewColumn* header = public_list_->GetColumn(i);
    if (static_cast<int>(i) == model->sort_column()) {
      header->SetSortOrder(model->sort_ascending());
    } else if (header->IsSortKey()) {
      header->UnsetAsSortKey();
    }
  }
}

void DeviceContentView::OnPictureColumnHeaderClicked(wxDataViewEvent& event) {
  if (event.GetColumn() != 0) return;
  picture_header_toggle_ = !picture_header_toggle_;
  KTCheckAll(static_cast<wxDataViewCtrl*>(event.GetEventObject()), 0, picture_header_toggle_);
}

void DeviceContentView::OnPublicValueChanged(wxDataViewEvent& event) {
  if (event.GetColumn() != 0 || changing_checks_) return;
  UpdateStatusHint(public_list_);
}

void DeviceContentView::OnPictureValueChanged(wxDataViewEvent& event) {
  if (event.GetColumn() != 0 || changing_checks_) return;
  UpdateStatusHint(static_cast<wxDataViewCtrl*>(event.GetEventObject()));
}

// The Edit menu carries its own bindings to the tool strip's commands, so
// they reach it from whichever list opened the menu.
void DeviceContentView::OnPublicItemContextMenu(wxDataViewEvent& event) {
  public_list_->PopupMenu(WindowRegistry::Get().edit_menu_, event.GetPosition());
}

void DeviceContentView::OnPictureItemContextMenu(wxDataViewEvent& event) {
  static_cast<wxWindow*>(event.GetEventObject())
      ->PopupMenu(WindowRegistry::Get().edit_menu_, event.GetPosition());
}

void DeviceContentView::OnPictureIconItemSelected(wxListEvent& event) {
  StatusHint::ShowForSelected(static_cast<PictureIconView*>(event.GetEventObject()));
}

void DeviceContentView::OnPictureIconItemDeselected(wxListEvent& event) {
  StatusHint::ShowForSelected(static_cast<PictureIconView*>(event.GetEventObject()));
}

void DeviceContentView::OnPictureIconItemActivated(wxListEvent& event) {
  if (auto* view = dynamic_cast<PictureIconView*>(event.GetEventObject()))
    PicturePreviewDialog::ShowFor(view, event.GetIndex());
}

void DeviceContentView::OnPictureIconItemRightClick(wxListEvent& event) {
  PictureIconView* view = static_cast<PictureIconView*>(event.GetEventObject());
  view->PopupMenu(WindowRegistry::Get().edit_menu_, view->ScreenToClient(wxGetMousePosition()));
}

void DeviceContentView::BindFilterSelectionChangedEvent() {
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnPublicSelectionChanged, this,
       kPublicListId);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnFilterSelectionChanged, this,
       kGenreListId, kAlbumListId);
}

void DeviceContentView::UnBindFilterSelectionChangedEvent() {
  Unbind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnPublicSelectionChanged, this,
         kPublicListId);
  Unbind(wxEVT_DATAVIEW_SELECTION_CHANGED, &DeviceContentView::OnFilterSelectionChanged, this,
         kGenreListId, kAlbumListId);
}

// The first row is "(All)" in whichever language the list was filled: it
// is told by its place, not by its text.
void DeviceContentView::OnFilterSelectionChanged(wxDataViewEvent& event) {
  wxDataViewListCtrl* filter = static_cast<wxDataViewListCtrl*>(event.GetEventObject());
  const int row = filter->GetSelectedRow();
  if (row == wxNOT_FOUND) return;
  if (row == 0) {
    FillPublicListFromCopy(public_list_, WindowRegistry::Get().public_list_view_copy_,
                           [](const PublicListViewCopyItem&) { return true; });
    return;
  }
  FillPublicListViewAfterFilter(public_list_, WindowRegistry::Get().public_list_view_copy_,
                                filter->GetTextValue(row, 0), filter->GetId());
}

void DeviceContentView::FillPublicListViewAfterFilter(wxDataViewCtrl* list,
                                                      const PublicListViewCopy& copy,
                                                      wxString value, int filter_id) {
  const int tag = copy.FindTag(PublicListViewCopy::Lower(value.utf8_string()));
  unsigned PublicListViewCopyItem::*field =
      filter_id == kGenreListId    ? &PublicListViewCopyItem::lower_genre
      : filter_id == kArtistListId ? &PublicListViewCopyItem::lower_artist
                                   : &PublicListViewCopyItem::lower_album;
  FillPublicListFromCopy(list, copy, [&](const PublicListViewCopyItem& item) {
    return static_cast<int>(item.*field) == tag;
  });
}

// The rows share their texts and data with the copy: a rebuild copies no
// text, which keeps a keystroke in a large category quick.
void DeviceContentView::FillPublicListFromCopy(
    wxDataViewCtrl* list, const PublicListViewCopy& copy,
    const std::function<bool(const PublicListViewCopyItem&)>& keep) {
  std::vector<CheckListModel::Row> rows;
  rows.reserve(copy.GetCount());
  for (size_t i = 0; i < copy.GetCount(); ++i) {
    const PublicListViewCopyItem& item = copy.Item(i);
    if (keep(item)) rows.push_back(item.row);
  }
  CheckListModel::Of(list)->SetRows(std::move(rows));
}
