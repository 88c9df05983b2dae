#include "window/tool_bar.h"

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "base/app_util.h"
#include "base/kt_app_path.h"
#include "base/kt_string_helper.h"
#include "base/my_event.h"
#include "export/export_list_collector.h"
#include "media/catalog_table.h"
#include "settings/domain_language.h"
#include "settings/domain_option.h"
#include "settings/option_data.h"
#include "skin/face_value.h"
#include "skin/image_util.h"
#include "window/about_dialog.h"
#include "window/base/kt_button.h"
#include "window/base/kt_menu_bar.h"
#include "window/base/pw_word_button.h"
#include "window/command_id.h"
#include "window/device_content_view.h"
#include "window/device_folder_opener.h"
#include "window/language_menu.h"
#include "window/left_pane.h"
#include "window/menu_item_data.h"
#include "window/option_dialog.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window/shown_export_request.h"
#include "window/status_hint.h"
#include "window/tick_commands.h"
#include "window/transfer_frame.h"
#include "window/update_check.h"
#include "window/window_registry.h"

namespace {

const int kSearchWidth = 180;

const char kMenuNormalColourKey[] = "/face/menu/text-normal-colour";
const char kMenuCurrentColourKey[] = "/face/menu/text-current-colour";
const char kExportCropKey[] = "/face/base-button/export-button-crop";
const char kExportFontKey[] = "/face/base-button/export-button-crop/font";
const char kExportTextColourKey[] = "/face/base-button/export-button-crop/textcolour";

wxBitmapBundle Theme(const char* name) { return ImageUtil::GetBitmapBundle(name); }

// The device chosen in the device chooser, or null before any.
const DeviceContext* CurrentDevice() {
  const DeviceContext* device = WindowRegistry::Get().left_pane_->ChosenDevice();
  return device && device->connected ? device : nullptr;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ToolBar, wxPanel)

wxBEGIN_EVENT_TABLE(ToolBar, SkinPanel)
  EVT_BUTTON(kExportButtonId, ToolBar::OnExportButtonClicked)
  EVT_BUTTON(kListViewButtonId, ToolBar::OnListViewButtonClicked)
  EVT_BUTTON(kFilterViewButtonId, ToolBar::OnFilterViewButtonClicked)
  EVT_MENU_RANGE(kFirstExportAllId, kLastExportAllId, ToolBar::OnMenuExportCatalog)
  EVT_MENU_RANGE(kFirstOpenFolderId, kLastOpenFolderId, ToolBar::OnMenuOpenDefaultFolder)
  EVT_MENU(kOpenDeviceFolderId, ToolBar::OnMenuOpenDeviceFolder)
  EVT_MENU(kTrySampleDeviceId, ToolBar::OnMenuTrySampleDevice)
  EVT_MENU(kQuitId, ToolBar::OnMenuQuit)
  EVT_MENU(kExportCheckedId, ToolBar::OnMenuExportChecked)
  EVT_MENU(kCheckAllId, ToolBar::OnMenuCheckAll)
  EVT_MENU(kInverseCheckedId, ToolBar::OnMenuInverseChecked)
  EVT_MENU(kClearCheckedId, ToolBar::OnMenuClearChecked)
  EVT_MENU(kOptionId, ToolBar::OnMenuOption)
  EVT_MENU(kHelpId, ToolBar::OnMenuGotoOnLine)
  EVT_MENU(kSupportCenterId, ToolBar::OnMenuGotoOnLine)
  EVT_MENU(kCheckForUpdateId, ToolBar::OnCheckForUpdate)
  EVT_MENU(kAboutId, ToolBar::OnMenuAbout)
  EVT_MENU(46, ToolBar::OnLanguage)
  EVT_MENU(47, ToolBar::OnLanguage)
  EVT_MENU(58, ToolBar::OnLanguage)
  EVT_MENU(80, ToolBar::OnLanguage)
  EVT_MENU(89, ToolBar::OnLanguage)
  EVT_MENU(110, ToolBar::OnLanguage)
  EVT_MENU(112, ToolBar::OnLanguage)
  EVT_MENU(kSearchCtrlId, ToolBar::OnFocusSearch)
  EVT_TEXT(kSearchCtrlId, ToolBar::OnSearchEntrySearch)
  EVT_TEXT_ENTER(kSearchCtrlId, ToolBar::OnSearchEntrySearch)
  EVT_SEARCH(kSearchCtrlId, ToolBar::OnSearchEntrySearch)
  EVT_SEARCH_CANCEL(kSearchCtrlId, ToolBar::OnSearchEntryCancel)
  EVT_DPI_CHANGED(ToolBar::OnScaleChanged)
  EVT_THREAD(kUpdateCurrentExportFileId, ToolBar::OnUpdateCurrentExportFile)
  EVT_THREAD(kUpdateProgressStepId, ToolBar::OnUpdateProgressStep)
  EVT_THREAD(kExportCompleteId, ToolBar::OnExportComplete)
wxEND_EVENT_TABLE()

bool ToolBar::Create(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
                     const wxSize& size) {
  if (!SkinPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")) {
    return false;
  }
  SetBackgroundBitmap(background);
  current_language = DomainLanguage::GetDefaultLanguage();

  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(20);
  CreateMenuBar();
  row->Add(menu_bar, 0, wxALIGN_CENTER_VERTICAL);
  // Gaps that leave room in every language at the window's minimum width
  // (the Japanese menu titles and Export are the widest).
  row->AddSpacer(40);
  export_button = new PwWordButton;
  export_button->Create(this, kExportButtonId);
  SkinExportButton();
  export_button->SetForegroundColour(FaceValue::Colour(kExportTextColourKey, *wxWHITE));
  row->Add(export_button, 0, wxALIGN_CENTER_VERTICAL);
  row->AddStretchSpacer(1);
  const struct {
    int id;
    const char* normal;
    const char* hover;
    const char* pressed;
    KTButton** button;
  } view_buttons[] = {
      {kListViewButtonId, "image/tool/list_view_normal.png", "image/tool/list_view_hover.png",
       "image/tool/list_view_pressed.png", &list_view_button},
      {kFilterViewButtonId, "image/tool/filter_view_normal.png", "image/tool/filter_view_hover.png",
       "image/tool/filter_view_pressed.png", &filter_view_button},
  };
  for (const auto& b : view_buttons) {
    // The strip's own background shows around the buttons' pictures.
    KTButton* button = new KTButton(background_bitmap(), Theme(b.normal), Theme(b.hover),
                                    Theme(b.pressed), this, b.id, wxDefaultPosition);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    *b.button = button;
  }
  row->AddSpacer(40);
  search_ctrl = search_.CreateField(this, kSearchCtrlId, kSearchWidth);
  row->Add(search_ctrl, 0, wxALIGN_CENTER_VERTICAL);
  row->AddSpacer(10);
  // From the search on to Export and the views.
  export_button->MoveAfterInTabOrder(search_ctrl);
  list_view_button->MoveAfterInTabOrder(export_button);
  filter_view_button->MoveAfterInTabOrder(list_view_button);
  SetSizer(row);
  SetupString();
  return true;
}

// The pieces are cut from the pictures made for the strip's scale.
void ToolBar::SkinExportButton() {
  const wxRect crop = FaceValue::Rect(kExportCropKey, wxRect(35, 5, 4, 0));
  wxBitmap normal = ImageUtil::BitmapFor(Theme("image/tool/export-normal.png"), this);
  wxBitmap current = ImageUtil::BitmapFor(Theme("image/tool/export-current.png"), this);
  wxBitmap pressed = ImageUtil::BitmapFor(Theme("image/tool/export-pressed.png"), this);
  if (!normal.IsOk()) normal = wxBitmap(crop.x + crop.width + 8, 28);
  export_button->SetStatusBitmap(normal, crop.x, crop.width, current, pressed);
  export_button->SetBackgroundMode(ImageUtil::BitmapFor(background_bitmap(), this),
                                   kStripBackground);
  export_button->text_y_ = crop.y;
}

// On a screen of another scale the Export button is cut again from the
// pictures made for it, and its label joined anew.
void ToolBar::OnScaleChanged(wxDPIChangedEvent& event) {
  event.Skip();
  SkinExportButton();
  export_button->SetText(export_button->text(), export_button->GetFont());
  Layout();
}

void ToolBar::CreateMenuBar() {
  menu_bar = new KTMenuBar(Theme("image/tool/menu_bar_bg.png"), this, wxID_ANY);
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
  file_menu->Append(kOpenDeviceFolderId, _("Open Device Folder...") + "\tCtrl+O", wxEmptyString);
  // Ticked while the sample is listed; unticking leaves it.
  file_menu->AppendCheckItem(kTrySampleDeviceId, _("Try the Sample Device"), wxEmptyString);
  file_menu->AppendSeparator();
  file_menu->Append(kQuitId, _("Quit") + "\tCtrl+Q", wxEmptyString);

  edit_menu = new wxMenu;
  edit_menu->Append(kExportCheckedId, _("Export Checked") + "\tCtrl+E", wxEmptyString);
  edit_menu->AppendSeparator();
  edit_menu->Append(kCheckAllId, _("Check All"), wxEmptyString);
  edit_menu->Append(kInverseCheckedId, _("Inverse Checked"), wxEmptyString);
  edit_menu->Append(kClearCheckedId, _("Clear Checked"), wxEmptyString);
  BindEditCommands(edit_menu);
  WindowRegistry::Get().edit_menu_ = edit_menu;

  advanced_menu = new wxMenu;
  advanced_menu->Append(kOptionId, _("Options"), wxEmptyString);
  language_menu = LanguageMenu::Create(current_language);
  advanced_menu->AppendSubMenu(language_menu, _("Language"));

  help_menu = new wxMenu;
  help_menu->Append(kHelpId, _("Help") + "\tF1", wxEmptyString);
  help_menu->AppendSeparator();
  help_menu->Append(kSupportCenterId, _("Support Center"), wxEmptyString);
  help_menu->AppendSeparator();
  help_menu->Append(kCheckForUpdateId, _("Check for Update"), wxEmptyString);
  help_menu->AppendSeparator();
  help_menu->Append(kAboutId, _("About"), wxEmptyString);

  const wxColour normal = FaceValue::Colour(kMenuNormalColourKey, wxColour(199, 208, 218));
  const wxColour current = FaceValue::Colour(kMenuCurrentColourKey, *wxWHITE);
  menu_bar->AppendMenuButton(kFileMenuId, file_menu, _("&File"), normal, current);
  menu_bar->AppendMenuButton(kEditMenuId, edit_menu, _("&Edit"), normal, current);
  menu_bar->AppendMenuButton(kAdvancedMenuId, advanced_menu, _("&Advanced"), normal, current);
  menu_bar->AppendMenuButton(kHelpMenuId, help_menu, _("&Help"), normal, current);
}

// The Edit menu is also the content lists' context menu: bound on the menu
// itself, its commands reach the tool strip from whichever window opened it.
void ToolBar::BindEditCommands(wxMenu* menu) {
  menu->Bind(wxEVT_MENU, &ToolBar::OnMenuExportChecked, this, kExportCheckedId);
  menu->Bind(wxEVT_MENU, &ToolBar::OnMenuCheckAll, this, kCheckAllId);
  menu->Bind(wxEVT_MENU, &ToolBar::OnMenuInverseChecked, this, kInverseCheckedId);
  menu->Bind(wxEVT_MENU, &ToolBar::OnMenuClearChecked, this, kClearCheckedId);
}

void ToolBar::SetupString() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(FaceValue::FontSize(kExportFontKey, 11));
  export_button->SetText(_("Export"), font);
  export_button->SetToolTip(_("Export Checked"));
  filter_view_button->SetToolTip(_("Filter View"));
  list_view_button->SetToolTip(_("List View"));
  search_.SetupString();
  Layout();
}

void ToolBar::ChangeLanguage() {
  const bool menus_enabled = file_menu->IsEnabled(kQuitId);
  menu_bar->ClearAllMenu();
  CreateKtMenu();
  KTEnableAllMenuItem(menus_enabled);
  SetupString();
  Refresh();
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
  file_menu->Enable(kOpenDeviceFolderId, enable);
  file_menu->Enable(kTrySampleDeviceId, enable);
  file_menu->Check(kTrySampleDeviceId, DeviceFolderOpener::SampleOpen());
  for (int id = kExportCheckedId; id <= kClearCheckedId; ++id) edit_menu->Enable(id, enable);
  advanced_menu->Enable(kOptionId, enable);
  LanguageMenu::Enable(language_menu, enable);
  help_menu->Enable(kAboutId, enable);
  help_menu->Enable(kCheckForUpdateId, enable);
}

void ToolBar::KTEnableSearchEntry() { search_.Enable(true); }

void ToolBar::KTDisableSearchEntry() { search_.Enable(false); }

void ToolBar::KTSetAccelerators(wxWindow* frame) {
  wxAcceleratorEntry entries[] = {
      {wxACCEL_CTRL, 'Q', kQuitId},
      {wxACCEL_CTRL, 'E', kExportCheckedId},
      {wxACCEL_CTRL, 'O', kOpenDeviceFolderId},
      {wxACCEL_CTRL, 'F', kSearchCtrlId},
      {wxACCEL_NORMAL, WXK_F1, kHelpId},
  };
  frame->SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(entries), entries));
  // The table's commands arrive at the frame; the strip handles them.
  for (const wxAcceleratorEntry& entry : entries) {
    frame->Bind(
        wxEVT_MENU,
        [this](wxCommandEvent& event) { GetEventHandler()->ProcessEventLocally(event); },
        entry.GetCommand());
  }
}

// ---- Status hints ----

void ToolBar::GetPublicCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                               unsigned long long& size) {
  StatusHint::CountTicked(list, count, size);
}

void ToolBar::GetPictureCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                                unsigned long long& size) {
  StatusHint::CountTicked(list, count, size);
}

void ToolBar::GetPictureCheckedItemCountAndSize(PictureIconView* view, int& count,
                                                unsigned long long& size) {
  StatusHint::CountSelected(view, count, size);
}

void ToolBar::KTSetStatusHintWhenPublicCheck(wxDataViewCtrl* list) {
  StatusHint::ShowForTicked(list);
}

void ToolBar::KTSetStatusHintWhenPictureCheck(wxDataViewCtrl* list) {
  StatusHint::ShowForTicked(list);
}

void ToolBar::KTSetStatusHintWhenPictureCheck(PictureIconView* view) {
  StatusHint::ShowForSelected(view);
}

// ---- Export commands ----

void ToolBar::OnMenuExportChecked(wxCommandEvent&) {
  std::unique_ptr<ExportCatalogInfo> request = ShownExportRequest::Make(false);
  if (request && !request->item_list.IsEmpty()) export_.Start(std::move(request));
}

void ToolBar::OnExportButtonClicked(wxCommandEvent&) {
  std::unique_ptr<ExportCatalogInfo> request;
  if (WindowRegistry::Get().ContentViewShown()) {
    request = ShownExportRequest::Make(false);
    // Nothing ticked: the button takes the whole list shown.
    if (request && request->item_list.IsEmpty()) request = ShownExportRequest::Make(true);
  } else if (const DeviceContext* device = CurrentDevice()) {
    request = std::make_unique<ExportCatalogInfo>(CatalogType::Music);
    ExportListCollector::GetExportList(request->item_list, device->music_list);
  }
  if (request && !request->item_list.IsEmpty()) export_.Start(std::move(request));
}

void ToolBar::OnMenuExportCatalog(wxCommandEvent& event) {
  const CatalogType type = static_cast<CatalogType>(event.GetId() - 5099);
  const CatalogInfo* category = CatalogTable::Find(type);
  const DeviceContext* device = CurrentDevice();
  if (!category || !device) return;
  plist_t node = device->*category->list;
  if (category->group_key && type == category->group_type) {
    auto* group = dynamic_cast<MenuItemData*>(event.GetEventUserData());
    node = group ? group->group : nullptr;
  }
  auto request = std::make_unique<ExportCatalogInfo>(type);
  ExportListCollector::ForCategory(request->item_list, type, node);
  if (!request->item_list.IsEmpty()) export_.Start(std::move(request));
}

void ToolBar::OnUpdateCurrentExportFile(wxThreadEvent& event) {
  export_.OnUpdateCurrentExportFile(event);
}

void ToolBar::OnUpdateProgressStep(wxThreadEvent& event) { export_.OnUpdateProgressStep(event); }

void ToolBar::OnExportComplete(wxThreadEvent& event) { export_.OnExportComplete(event); }

// ---- Other commands ----

void ToolBar::OnMenuCheckAll(wxCommandEvent&) { TickCommands::Apply(kCheckAllId); }

void ToolBar::OnMenuInverseChecked(wxCommandEvent&) { TickCommands::Apply(kInverseCheckedId); }

void ToolBar::OnMenuClearChecked(wxCommandEvent&) { TickCommands::Apply(kClearCheckedId); }

void ToolBar::OnMenuOpenDefaultFolder(wxCommandEvent& event) {
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    if (category.open_folder_command == event.GetId()) {
      AppUtil::OpenFolder(*OptionData::data_.Folder(category.type));
    }
  }
}

void ToolBar::OnMenuQuit(wxCommandEvent&) { WindowRegistry::Get().frame_->Close(false); }

void ToolBar::OnMenuOpenDeviceFolder(wxCommandEvent&) {
  DeviceFolderOpener::ChooseFolder(WindowRegistry::Get().frame_);
}

void ToolBar::OnMenuTrySampleDevice(wxCommandEvent& event) {
  if (event.IsChecked()) {
    DeviceFolderOpener::OpenSample();
  } else {
    DeviceFolderOpener::LeaveSample();
  }
  file_menu->Check(kTrySampleDeviceId, DeviceFolderOpener::SampleOpen());
}

void ToolBar::OnListViewButtonClicked(wxCommandEvent&) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.ContentViewShown()) return;
  RightPane* pane = windows.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    windows.device_content_view_->KTShowFilterPanel(false);
  } else if (pane->KTIsShown(kCameraRollIconView)) {
    windows.device_content_view_->KTShowView(kCameraRollListSubView);
    KTSetStatusHintWhenPictureCheck(windows.camera_roll_list_view_);
  } else if (pane->KTIsShown(kPhotoIconView)) {
    windows.device_content_view_->KTShowView(kPhotoListSubView);
    KTSetStatusHintWhenPictureCheck(windows.photo_list_view_);
  }
}

void ToolBar::OnFilterViewButtonClicked(wxCommandEvent&) {
  WindowRegistry& windows = WindowRegistry::Get();
  if (!windows.ContentViewShown()) return;
  RightPane* pane = windows.right_pane_;
  if (pane->KTIsShown(kPublicView)) {
    windows.device_content_view_->KTShowFilterPanel(true);
  } else if (pane->KTIsShown(kCameraRollListView)) {
    windows.device_content_view_->KTShowView(kCameraRollIconSubView);
    KTSetStatusHintWhenPictureCheck(windows.camera_roll_icon_view_);
  } else if (pane->KTIsShown(kPhotoListView)) {
    windows.device_content_view_->KTShowView(kPhotoIconSubView);
    KTSetStatusHintWhenPictureCheck(windows.photo_icon_view_);
  }
}

// ---- Settings, help and languages ----

void ToolBar::OnMenuOption(wxCommandEvent&) { OptionDialog::ShowOptions(); }

void ToolBar::OnCheckForUpdate(wxCommandEvent&) { UpdateCheck::Start(); }

void ToolBar::OnMenuAbout(wxCommandEvent&) { AboutDialog::ShowAbout(); }

void ToolBar::OnMenuGotoOnLine(wxCommandEvent& event) {
  // Read again each time: the file may have been edited.
  const DomainOption links(KTAppPath::GetUrlFilePath());
  const wxString address = event.GetId() == kHelpId ? links.help_url() : links.support_url();
  if (!address.empty() && wxLaunchDefaultBrowser(address)) return;
  const wxString shown = address.empty() ? KTAppPath::GetUrlFilePath() : address;
  wxMessageBox(wxString::Format(_("The page could not be opened:\n%s"), shown), _("Warn!"),
               wxOK | wxICON_WARNING | wxCENTRE, WindowRegistry::Get().frame_);
}

// The frame installs the language and relabels every window when the
// event arrives, after this menu has closed.
void ToolBar::OnLanguage(wxCommandEvent& event) {
  current_language = LanguageMenu::Choose(language_menu, current_language, event.GetId());
}

// ---- Search ----

void ToolBar::OnFocusSearch(wxCommandEvent&) { search_.Focus(); }

void ToolBar::OnSearchEntrySearch(wxCommandEvent&) { search_.Search(); }

void ToolBar::OnSearchEntryCancel(wxCommandEvent&) { search_.Cancel(); }

void ToolBar::FillPublicListViewAfterSearch(wxDataViewCtrl* list, const PublicListViewCopy& copy,
                                            const wxString& text) {
  ContentSearch::Fill(list, copy, text);
}
