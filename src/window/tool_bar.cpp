#include "window/tool_bar.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include "app/app_data.h"
#include "app/catalog_table.h"
#include "app/hand_off.h"
#include "app/my_event.h"
#include "app/option_data.h"
#include "app/transfer_app.h"
#include "common/app_util.h"
#include "common/image_util.h"
#include "common/kt_string_helper.h"
#include "device/do_export_device_file.h"
#include "domain/face_value.h"
#include "export/export_list_collector.h"
#include "export/export_summary.h"
#include "window/base/pw_word_button.h"
#include "window/check_list_model.h"
#include "window/device_content_view.h"
#include "window/menu_item_data.h"
#include "window/picture_icon_view.h"
#include "window/picture_list_view_data.h"
#include "window/public_list_view_data.h"
#include "window/right_pane.h"
#include "window/status_bar.h"
#include "window/transfer_frame.h"

namespace {

enum CommandId {
  kExportButtonId = 102,
  kListViewButtonId = 103,
  kFilterViewButtonId = 104,
  kFileMenuId = 235,
  kQuitId = 5006,
  kFirstExportAllId = 5100,
  kLastExportAllId = 5112,
  kFirstOpenFolderId = 5114,
  kLastOpenFolderId = 5124,
  kEditMenuId = 5125,
  kExportCheckedId = 5126,
  kCheckAllId = 5127,
  kInverseCheckedId = 5128,
  kClearCheckedId = 5129,
};

// Right-pane views of the content sub-views.
enum ShownView {
  kPublicView = 3,
  kCameraRollIcons = 4,
  kCameraRollList = 5,
  kPhotoIcons = 6,
  kPhotoList = 7,
};

const char kExportCropKey[] = "/face/base-button/export-button-crop";
const char kExportFontKey[] = "/face/base-button/export-button-crop/font";
const char kExportTextColourKey[] = "/face/base-button/export-button-crop/textcolour";

// The shortest time between two redraws of the progress dialog.
const int kDialogRedrawMs = 40;

// How many failed items the completion message names one by one.
const size_t kFailuresListed = 12;

wxBitmap ThemeBitmap(const char* name) {
  return ImageUtil::GetBitmapResource(name, wxBITMAP_TYPE_PNG);
}

bool ContentViewShown() {
  TransferApp& app = wxGetApp();
  return app.device_content_view_ && app.right_pane_->KTIsShown(2);
}

// The device chosen in the device chooser, or null before any.
DeviceContext* CurrentDevice() {
  CurrentDeviceList& list = AppData::current_device_list_;
  if (list.selected < 0 || list.selected >= list.count) return nullptr;
  DeviceContext& device = list.devices[list.selected];
  return device.connected ? &device : nullptr;
}

wxString StatusHint(int count, unsigned long long size) {
  wxString hint;
  if (count == 1) {
    hint = wxString::Format(_("Select %d file"), 1);
  } else if (count > 1) {
    hint = wxString::Format(_("Select %d files"), count);
  }
  if (size != 0)
    hint += wxString::Format(_(", total %s"), KTStringHelper::GetCapacityFromBytes(size));
  return hint;
}

void ShowStatusHint(int count, unsigned long long size) {
  if (StatusBar* status_bar = wxGetApp().status_bar_)
    status_bar->SetStatusText(StatusHint(count, size));
}

void EndProgressDialog() {
  TransferApp& app = wxGetApp();
  if (!app.progress_dialog_) return;
  app.progress_dialog_->Destroy();
  app.progress_dialog_ = nullptr;
}

wxString CompletionMessage(const ExportSummary& summary) {
  if (summary.failures.empty()) {
    return _("Export finished! Would you like to open the export folder now?");
  }
  const size_t total = summary.failures.size() + summary.written.size();
  wxString message = wxString::Format(
      wxPLURAL("Export finished, but %zu of %zu item could not be exported:",
               "Export finished, but %zu of %zu items could not be exported:", total),
      summary.failures.size(), total);
  message += "\n";
  for (size_t i = 0; i < summary.failures.size() && i < kFailuresListed; ++i) {
    const ExportFailure& failure = summary.failures[i];
    message += "\n" + failure.title + ": " + failure.reason;
  }
  if (summary.failures.size() > kFailuresListed) {
    message +=
        "\n" + wxString::Format(_("... and %zu more."), summary.failures.size() - kFailuresListed);
  }
  if (!summary.written.empty()) {
    message += "\n\n" + wxString(_("Would you like to open the export folder now?"));
  }
  return message;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ToolBar, wxPanel)

wxBEGIN_EVENT_TABLE(ToolBar, SkinPanel)
  EVT_BUTTON(kExportButtonId, ToolBar::OnExportButtonClicked)
  EVT_BUTTON(kListViewButtonId, ToolBar::OnListViewButtonClicked)
  EVT_BUTTON(kFilterViewButtonId, ToolBar::OnFilterViewButtonClicked)
  EVT_BUTTON(kFileMenuId, ToolBar::OnMenuButtonClicked)
  EVT_BUTTON(kEditMenuId, ToolBar::OnMenuButtonClicked)
  EVT_MENU_RANGE(kFirstExportAllId, kLastExportAllId, ToolBar::OnMenuExportCatalog)
  EVT_MENU_RANGE(kFirstOpenFolderId, kLastOpenFolderId, ToolBar::OnMenuOpenDefaultFolder)
  EVT_MENU(kQuitId, ToolBar::OnMenuQuit)
  EVT_MENU(kExportCheckedId, ToolBar::OnMenuExportChecked)
  EVT_MENU(kCheckAllId, ToolBar::OnMenuCheckAll)
  EVT_MENU(kInverseCheckedId, ToolBar::OnMenuInverseChecked)
  EVT_MENU(kClearCheckedId, ToolBar::OnMenuClearChecked)
  EVT_THREAD(kUpdateCurrentExportFileId, ToolBar::OnUpdateCurrentExportFile)
  EVT_THREAD(kUpdateProgressStepId, ToolBar::OnUpdateProgressStep)
  EVT_THREAD(kExportCompleteId, ToolBar::OnExportComplete)
wxEND_EVENT_TABLE()

bool ToolBar::Create(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
                     const wxSize& size) {
  if (!SkinPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")) {
    delete background;
    return false;
  }
  if (background) SetBackgroundBitmap(*background);
  delete background;

  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(20);
  CreateMenuBar();
  row->Add(menu_bar, 0, wxALIGN_CENTER_VERTICAL);
  row->AddSpacer(70);
  export_button = new PwWordButton;
  export_button->Create(this, kExportButtonId);
  const wxRect crop = FaceValue::Rect(kExportCropKey, wxRect(35, 5, 4, 0));
  wxBitmap normal = ThemeBitmap("image/tool/export-normal.png");
  wxBitmap current = ThemeBitmap("image/tool/export-current.png");
  wxBitmap pressed = ThemeBitmap("image/tool/export-pressed.png");
  if (!normal.IsOk()) normal = wxBitmap(crop.x + crop.width + 8, 28);
  export_button->SetStatusBitmap(normal, crop.x, crop.width, current, pressed);
  export_button->SetBackgroundMode(ThemeBitmap("image/tool/tool_bg.png"), kStripBackground);
  export_button->text_y_ = crop.y;
  export_button->SetForegroundColour(FaceValue::Colour(kExportTextColourKey, *wxWHITE));
  row->Add(export_button, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer(1);
  const struct {
    int id;
    const char* normal;
    const char* hover;
    const char* pressed;
    wxButton** button;
  } view_buttons[] = {
      {kListViewButtonId, "image/tool/list_view_normal.png", "image/tool/list_view_hover.png",
       "image/tool/list_view_pressed.png", &list_view_button},
      {kFilterViewButtonId, "image/tool/filter_view_normal.png", "image/tool/filter_view_hover.png",
       "image/tool/filter_view_pressed.png", &filter_view_button},
  };
  for (const auto& b : view_buttons) {
    wxBitmapButton* button = new wxBitmapButton(this, b.id, ThemeBitmap(b.normal),
                                                wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    button->SetBitmapCurrent(ThemeBitmap(b.hover));
    button->SetBitmapPressed(ThemeBitmap(b.pressed));
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    *b.button = button;
  }
  row->AddSpacer(30);
  row->AddSpacer(30);
  row->AddSpacer(10);
  SetSizer(row);
  SetupString();
  return true;
}

// The menus open from plain buttons on the strip.
void ToolBar::CreateMenuBar() {
  menu_bar = new SkinPanel;
  menu_bar->Create(this, wxID_ANY);
  const wxBitmap background = ThemeBitmap("image/tool/menu_bar_bg.png");
  if (background.IsOk()) menu_bar->SetBackgroundBitmap(background);
  CreateKtMenu();
}

void ToolBar::CreateKtMenu() {
  file_menu = new wxMenu;
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    file_menu->Append(CatalogTable::ExportCommand(category.type),
                      wxGetTranslation(category.export_label), wxEmptyString);
  }
  file_menu->AppendSeparator();
  wxMenu* folders = new wxMenu;
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    folders->Append(category.open_folder_command, wxGetTranslation(category.open_folder_label),
                    wxEmptyString);
  }
  file_menu->AppendSubMenu(folders, _("Open Export Folder"));
  file_menu->AppendSeparator();
  file_menu->Append(kQuitId, _("Quit"), wxEmptyString);

  edit_menu = new wxMenu;
  edit_menu->Append(kExportCheckedId, _("Export Checked"), wxEmptyString);
  edit_menu->AppendSeparator();
  edit_menu->Append(kCheckAllId, _("Check All"), wxEmptyString);
  edit_menu->Append(kInverseCheckedId, _("Inverse Checked"), wxEmptyString);
  edit_menu->Append(kClearCheckedId, _("Clear Checked"), wxEmptyString);
  wxGetApp().edit_menu_ = edit_menu;

  wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& entry :
       {std::make_pair(kFileMenuId, _("File")), std::make_pair(kEditMenuId, _("Edit"))}) {
    wxButton* button = new wxButton(menu_bar, entry.first, entry.second, wxDefaultPosition,
                                    wxDefaultSize, wxBU_EXACTFIT | wxBORDER_NONE);
    button->SetForegroundColour(
        FaceValue::Colour("/face/menu/text-normal-colour", wxColour(214, 222, 230)));
    buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  }
  menu_bar->SetSizerAndFit(buttons);
}

void ToolBar::SetupString() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(FaceValue::FontSize(kExportFontKey, 11));
  export_button->SetText(_("Export"), font);
  export_button->SetToolTip(_("Export Checked"));
  filter_view_button->SetToolTip(_("Filter View"));
  list_view_button->SetToolTip(_("List View"));
  Layout();
}

void ToolBar::ChangeLanguage() {
  menu_bar->DestroyChildren();
  delete file_menu;
  delete edit_menu;
  CreateKtMenu();
  SetupString();
  Refresh();
}

void ToolBar::OnMenuButtonClicked(wxCommandEvent& event) {
  wxWindow* button = static_cast<wxWindow*>(event.GetEventObject());
  wxMenu* menu = event.GetId() == kFileMenuId ? file_menu : edit_menu;
  const wxPoint below = ScreenToClient(button->ClientToScreen(wxPoint(0, button->GetSize().y)));
  PopupMenu(menu, below);
}

void ToolBar::KTEnableAllButton() {
  export_button->Enable();
  list_view_button->Enable();
  filter_view_button->Enable();
}

void ToolBar::KTDisableAllButton() {
  export_button->Disable();
  list_view_button->Disable();
  filter_view_button->Disable();
}

void ToolBar::KTEnableAllMenuItem(bool enable) {
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    file_menu->Enable(CatalogTable::ExportCommand(category.type), enable);
  }
  file_menu->Enable(kQuitId, enable);
  for (int id = kExportCheckedId; id <= kClearCheckedId; ++id) edit_menu->Enable(id, enable);
}

// ---- Status hints ----

void ToolBar::GetPublicCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                               unsigned long long& size) {
  const CheckListModel* model = CheckListModel::Of(list);
  count = model->checked_count();
  size = model->checked_bytes();
}

void ToolBar::GetPictureCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                                unsigned long long& size) {
  GetPublicCheckedItemCountAndSize(list, count, size);
}

void ToolBar::GetPictureCheckedItemCountAndSize(PictureIconView* view, int& count,
                                                unsigned long long& size) {
  count = static_cast<int>(view->GetSelectedItemCount());
  size = view->GetSelectedBytes();
}

void ToolBar::KTSetStatusHintWhenPublicCheck(wxDataViewCtrl* list) {
  int count = 0;
  unsigned long long size = 0;
  GetPublicCheckedItemCountAndSize(list, count, size);
  ShowStatusHint(count, size);
}

void ToolBar::KTSetStatusHintWhenPictureCheck(wxDataViewCtrl* list) {
  int count = 0;
  unsigned long long size = 0;
  GetPictureCheckedItemCountAndSize(list, count, size);
  ShowStatusHint(count, size);
}

void ToolBar::KTSetStatusHintWhenPictureCheck(PictureIconView* view) {
  int count = 0;
  unsigned long long size = 0;
  GetPictureCheckedItemCountAndSize(view, count, size);
  ShowStatusHint(count, size);
}

// ---- Items from the lists on screen ----

void ToolBar::GetExportListFromPublicCheckedItem(ExportItemList& items, wxDataViewCtrl* list) {
  AddListRows(items, list, true);
}

void ToolBar::GetExportListFromPublicItem(ExportItemList& items, wxDataViewCtrl* list) {
  AddListRows(items, list, false);
}

void ToolBar::GetExportListFromPictureCheckedItem(ExportItemList& items, wxDataViewCtrl* list) {
  AddListRows(items, list, true);
}

void ToolBar::GetExportListFromPictureItem(ExportItemList& items, wxDataViewCtrl* list) {
  AddListRows(items, list, false);
}

void ToolBar::GetExportListFromPictureSelectedItem(ExportItemList& items, PictureIconView* view) {
  for (long i = view->GetFirstSelected(); i != -1; i = view->GetNextSelected(i)) {
    const auto* data = view->GetItemData(i);
    items.Add(new ExportItemInfo(data->path, wxString(), data->name));
  }
}

void ToolBar::GetExportListFromPictureItem(ExportItemList& items, PictureIconView* view) {
  for (long i = 0; i < view->GetItemCount(); ++i) {
    const auto* data = view->GetItemData(i);
    items.Add(new ExportItemInfo(data->path, wxString(), data->name));
  }
}

// Rows of a content or picture list, titled by their title column; only
// content rows carry a catalog or playlist.
void ToolBar::AddListRows(ExportItemList& items, wxDataViewCtrl* list, bool ticked_only) {
  const CheckListModel* model = CheckListModel::Of(list);
  for (unsigned row = 0; row < model->GetCount(); ++row) {
    if (ticked_only && !model->IsChecked(row)) continue;
    wxString path;
    wxString group;
    if (const auto* content = dynamic_cast<const PublicListViewData*>(model->Data(row))) {
      path = content->path;
      group = content->group;
    } else if (const auto* picture = dynamic_cast<const PictureListViewData*>(model->Data(row))) {
      path = picture->path;
    }
    items.Add(new ExportItemInfo(path, group, model->Text(row, 2)));
  }
}

// ---- Export commands ----

ExportCatalogInfo* ToolBar::RequestFromShownView(bool every) {
  if (!ContentViewShown()) return nullptr;
  TransferApp& app = wxGetApp();
  RightPane* pane = app.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    const CheckListModel* model = CheckListModel::Of(app.public_list_);
    // Every row of the shared list comes from one category.
    const CatalogType category =
        model->GetCount() > 0
            ? static_cast<CatalogType>(static_cast<const PublicListViewData*>(model->Data(0))->kind)
            : CatalogType::Music;
    auto* request = new ExportCatalogInfo(category);
    if (every) {
      GetExportListFromPublicItem(request->item_list, app.public_list_);
    } else {
      GetExportListFromPublicCheckedItem(request->item_list, app.public_list_);
    }
    return request;
  }
  const struct {
    int view;
    CatalogType category;
    wxDataViewCtrl* list;
    PictureIconView* icons;
  } picture_views[] = {
      {kCameraRollIcons, CatalogType::CameraRoll, nullptr, app.camera_roll_icon_view_},
      {kCameraRollList, CatalogType::CameraRoll, app.camera_roll_list_view_, nullptr},
      {kPhotoIcons, CatalogType::Photo, nullptr, app.photo_icon_view_},
      {kPhotoList, CatalogType::Photo, app.photo_list_view_, nullptr},
  };
  for (const auto& shown : picture_views) {
    if (!pane->KTIsShown(shown.view)) continue;
    auto* request = new ExportCatalogInfo(shown.category);
    if (shown.icons && every) {
      GetExportListFromPictureItem(request->item_list, shown.icons);
    } else if (shown.icons) {
      GetExportListFromPictureSelectedItem(request->item_list, shown.icons);
    } else if (every) {
      GetExportListFromPictureItem(request->item_list, shown.list);
    } else {
      GetExportListFromPictureCheckedItem(request->item_list, shown.list);
    }
    return request;
  }
  return nullptr;
}

void ToolBar::OnMenuExportChecked(wxCommandEvent&) {
  ExportCatalogInfo* request = RequestFromShownView(false);
  if (request && !request->item_list.IsEmpty()) {
    KTExportDeviceFileByCatalog(request);
  } else {
    delete request;
  }
}

void ToolBar::OnExportButtonClicked(wxCommandEvent&) {
  ExportCatalogInfo* request = nullptr;
  if (ContentViewShown()) {
    request = RequestFromShownView(false);
    // Nothing ticked: the button takes the whole list shown.
    if (request && request->item_list.IsEmpty()) {
      delete request;
      request = RequestFromShownView(true);
    }
  } else if (DeviceContext* device = CurrentDevice()) {
    request = new ExportCatalogInfo(CatalogType::Music);
    ExportListCollector::GetExportList(request->item_list, device->music_list);
  }
  if (request && !request->item_list.IsEmpty()) {
    KTExportDeviceFileByCatalog(request);
  } else {
    delete request;
  }
}

void ToolBar::OnMenuExportCatalog(wxCommandEvent& event) {
  const CatalogType type = static_cast<CatalogType>(event.GetId() - 5099);
  const CatalogInfo* category = CatalogTable::Find(type);
  DeviceContext* device = CurrentDevice();
  if (!category || !device) return;
  plist_t node = device->*category->list;
  if (category->group_key && type == category->group_type) {
    auto* group = dynamic_cast<MenuItemData*>(event.GetEventUserData());
    node = group ? group->group : nullptr;
  }
  auto* request = new ExportCatalogInfo(type);
  ExportListCollector::ForCategory(request->item_list, type, node);
  if (request->item_list.IsEmpty()) {
    delete request;
    return;
  }
  KTExportDeviceFileByCatalog(request);
}

void ToolBar::KTExportDeviceFileByCatalog(ExportCatalogInfo* request) {
  TransferApp& app = wxGetApp();
  wxString folder = OptionData::FolderFor(request->category);
  if (OptionData::data_.show_select_folder) {
    wxDirDialog chooser(app.frame_, _("Select export folder"), folder);
    chooser.CentreOnParent(wxBOTH);
    if (chooser.ShowModal() != wxID_OK) {
      delete request;
      return;
    }
    folder = chooser.GetPath();
    folder.Replace("\\", "/");
  }

  // Spaces size the dialog for the progress lines that replace them.
  wxProgressDialog* dialog =
      new wxProgressDialog(_("Export"), wxString(' ', 80) + "\n", 10000, app.frame_,
                           wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_SMOOTH);
  dialog->Bind(wxEVT_CLOSE_WINDOW, &ToolBar::OnProgressDialogClose, this);
  dialog->SetSize(500, -1);
  dialog->CentreOnParent(wxBOTH);
  dialog->Show();
  app.progress_dialog_ = dialog;
  last_dialog_update_ = 0;
  progress_text_.clear();

  {
    wxMutexLocker lock(AppData::stop_export_device_file_lock_);
    AppData::stop_export_device_file_ = false;
  }
  request->export_folder = folder;
  DoExportDeviceFile* worker = new DoExportDeviceFile(request);
  if (worker->Run() != wxTHREAD_NO_ERROR) {
    delete worker;
    EndProgressDialog();
    wxMessageBox(_("The export could not be started."), _("Warn!"), wxOK | wxCENTRE, app.frame_);
  }
}

void ToolBar::OnUpdateCurrentExportFile(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::update_current_export_file_lock_,
                       AppData::update_current_export_file_cond_);
  wxProgressDialog* dialog = wxGetApp().progress_dialog_;
  if (AppData::stop_export_device_file_ || !dialog) return;
  progress_text_ = event.GetString();
  if (!UpdateProgressDialog(dialog, dialog->GetValue())) {
    AppData::stop_export_device_file_ = true;
    EndProgressDialog();
  }
}

void ToolBar::OnUpdateProgressStep(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::update_current_progress_step_lock_,
                       AppData::update_current_progress_step_cond_);
  wxProgressDialog* dialog = wxGetApp().progress_dialog_;
  if (AppData::stop_export_device_file_ || !dialog) return;
  // The gauge never reaches its end while files remain, so the dialog does
  // not switch to its finished state.
  const int step = event.GetInt();
  const int value = step < 10000 ? step : step == 10000 ? 9999 : 0;
  if (!UpdateProgressDialog(dialog, value)) {
    AppData::stop_export_device_file_ = true;
    EndProgressDialog();
  }
}

// The dialog is redrawn at most every few tens of milliseconds: an export
// of thousands of small files would otherwise spend most of its time
// repainting it. A Cancel pressed in between is still seen at once.
bool ToolBar::UpdateProgressDialog(wxProgressDialog* dialog, int value) {
  const wxLongLong now = wxGetLocalTimeMillis();
  if (now - last_dialog_update_ < kDialogRedrawMs) return !dialog->WasCancelled();
  last_dialog_update_ = now;
  return dialog->Update(value, progress_text_);
}

void ToolBar::OnProgressDialogClose(wxCloseEvent&) {
  wxMutexLocker lock(AppData::stop_export_device_file_lock_);
  AppData::stop_export_device_file_ = true;
  EndProgressDialog();
}

void ToolBar::OnExportComplete(wxThreadEvent& event) {
  HandOffAnswer answer(AppData::export_complete_lock_, AppData::export_complete_cond_);
  EndProgressDialog();
  const ExportSummary summary = event.GetPayload<ExportSummary>();
  const bool failed = !summary.failures.empty();
  if (!failed && !OptionData::data_.show_finished) return;
  const wxString message = CompletionMessage(summary);
  const long buttons = summary.written.empty() ? wxOK : wxYES_NO;
  const int answer_id = wxMessageBox(message, failed ? _("Warn!") : wxString(),
                                     buttons | (failed ? wxICON_WARNING : 0), wxGetApp().frame_);
  if (answer_id == wxYES) AppUtil::OpenFolder(event.GetString());
}

// ---- Other commands ----

void ToolBar::ApplyCheckCommand(int command) {
  if (!ContentViewShown()) return;
  TransferApp& app = wxGetApp();
  DeviceContentView* content = app.device_content_view_;
  RightPane* pane = app.right_pane_;
  wxDataViewCtrl* list = pane->KTIsShown(kPublicView)       ? app.public_list_
                         : pane->KTIsShown(kCameraRollList) ? app.camera_roll_list_view_
                         : pane->KTIsShown(kPhotoList)      ? app.photo_list_view_
                                                            : nullptr;
  if (list) {
    if (command == kInverseCheckedId) {
      content->KTInverseChecked(list, 0);
    } else {
      content->KTCheckAll(list, 0, command == kCheckAllId);
    }
    return;
  }
  PictureIconView* icons = pane->KTIsShown(kCameraRollIcons) ? app.camera_roll_icon_view_
                           : pane->KTIsShown(kPhotoIcons)    ? app.photo_icon_view_
                                                             : nullptr;
  if (!icons) return;
  // In the icon views selection plays the part of the tick.
  for (long i = 0; i < icons->GetItemCount(); ++i) {
    const bool select = command == kCheckAllId       ? true
                        : command == kClearCheckedId ? false
                                                     : !icons->IsSelected(i);
    icons->Select(i, select);
  }
}

void ToolBar::OnMenuCheckAll(wxCommandEvent&) { ApplyCheckCommand(kCheckAllId); }

void ToolBar::OnMenuInverseChecked(wxCommandEvent&) { ApplyCheckCommand(kInverseCheckedId); }

void ToolBar::OnMenuClearChecked(wxCommandEvent&) { ApplyCheckCommand(kClearCheckedId); }

void ToolBar::OnMenuOpenDefaultFolder(wxCommandEvent& event) {
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    if (category.open_folder_command == event.GetId()) {
      AppUtil::OpenFolder(OptionData::data_.*category.folder);
    }
  }
}

void ToolBar::OnMenuQuit(wxCommandEvent&) { wxGetApp().frame_->Close(false); }

void ToolBar::OnListViewButtonClicked(wxCommandEvent&) {
  if (!ContentViewShown()) return;
  TransferApp& app = wxGetApp();
  RightPane* pane = app.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    app.device_content_view_->KTShowFilterPanel(false);
  } else if (pane->KTIsShown(kCameraRollIcons)) {
    app.device_content_view_->KTShowView(2);
    KTSetStatusHintWhenPictureCheck(app.camera_roll_list_view_);
  } else if (pane->KTIsShown(kPhotoIcons)) {
    app.device_content_view_->KTShowView(4);
    KTSetStatusHintWhenPictureCheck(app.photo_list_view_);
  }
}

void ToolBar::OnFilterViewButtonClicked(wxCommandEvent&) {
  if (!ContentViewShown()) return;
  TransferApp& app = wxGetApp();
  RightPane* pane = app.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    app.device_content_view_->KTShowFilterPanel(true);
  } else if (pane->KTIsShown(kCameraRollList)) {
    app.device_content_view_->KTShowView(1);
    KTSetStatusHintWhenPictureCheck(app.camera_roll_icon_view_);
  } else if (pane->KTIsShown(kPhotoList)) {
    app.device_content_view_->KTShowView(3);
    KTSetStatusHintWhenPictureCheck(app.photo_icon_view_);
  }
}
