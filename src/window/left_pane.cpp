#include "window/left_pane.h"

#include <korv_device/plist_keys.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/wupdlock.h>

#include <vector>

#include "base/my_event.h"
#include "base/plist_value.h"
#include "media/catalog_table.h"
#include "media/device_labels.h"
#include "media/product_type_names.h"
#include "media/sample_device.h"
#include "skin/image_util.h"
#include "window/base/ellipsizing_choice.h"
#include "window/base/gtk/accessible_name.h"
#include "window/device_info_view.h"
#include "window/menu_item_data.h"
#include "window/navigation_tree_ctrl_data.h"
#include "window/no_device_view.h"
#include "window/right_pane.h"
#include "window/selection_combo_box_data.h"
#include "window/status_bar.h"
#include "window/tool_bar.h"
#include "window/window_registry.h"
#include "workers/do_detect_device.h"

namespace {

const int kDeviceChooserId = 201;
const int kRefreshButtonId = 202;
const int kNavigationTreeId = 203;
// The first four images of the tree are the device kinds.
const int kFirstCategoryImage = 4;
const char* const kDeviceImages[] = {
    "image/client/navigation/ipad.png", "image/client/navigation/iphone.png",
    "image/client/navigation/ipod.png", "image/client/navigation/unknow.png"};
const char kRefreshImage[] = "image/client/navigation/refresh.png";

wxString CategoryLabel(const CatalogInfo& category, int count) {
  return wxString::Format("%s (%d)", wxGetTranslation(category.name), count);
}

}  // namespace

wxIMPLEMENT_CLASS(LeftPane, wxPanel);

wxBEGIN_EVENT_TABLE(LeftPane, SkinPanel)
  EVT_BUTTON(kRefreshButtonId, LeftPane::OnRefreshButtonClicked)
  EVT_THREAD(kDetectDeviceCompletedId, LeftPane::OnDetectDeviceCompleted)
  EVT_THREAD(kGetLoadCameraRollPictureInfoId, LeftPane::OnGetLoadCameraRollPictureInfo)
  EVT_THREAD(kUpdateCameraRollIconViewId, LeftPane::OnUpdateCameraRollIconView)
  EVT_THREAD(kGetLoadPhotoPictureInfoId, LeftPane::OnGetLoadPhotoPictureInfo)
  EVT_THREAD(kUpdatePhotoIconViewId, LeftPane::OnUpdatePhotoIconView)
  EVT_THREAD(kPictureDatesArrivedId, LeftPane::OnPictureDatesArrived)
  EVT_CHOICE(kDeviceChooserId, LeftPane::OnSelectionComboBoxSelected)
  EVT_TREE_SEL_CHANGED(kNavigationTreeId, LeftPane::OnNavigationTreeCtrlChanged)
  EVT_TREE_ITEM_RIGHT_CLICK(kNavigationTreeId, LeftPane::OnNavigationTreeCtrlRightClick)
  EVT_TREE_ITEM_GETTOOLTIP(kNavigationTreeId, LeftPane::OnNavigationTreeCtrlGetToolTip)
wxEND_EVENT_TABLE()

LeftPane::LeftPane(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
                   const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  SetBackgroundBitmap(background);

  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  // A long name ends in "…" and shows whole in the tooltip.
  device_chooser_ = new EllipsizingChoice(this, kDeviceChooserId, wxCB_SORT, "comboBox");
  // An icon with its word as the tooltip: a label ("Aktualisieren") left
  // the chooser beside it too narrow for a device's name in the 200-pixel
  // pane. Without the picture, the word stands on the button.
  const wxBitmapBundle refresh = ImageUtil::GetBitmapBundle(kRefreshImage);
  if (refresh.IsOk()) {
    refresh_button_ =
        new wxBitmapButton(this, kRefreshButtonId, refresh, wxDefaultPosition, wxDefaultSize,
                           wxBU_EXACTFIT, wxDefaultValidator, "button");
  } else {
    refresh_button_ = new wxButton(this, kRefreshButtonId, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator, "button");
  }
  row->Add(device_chooser_, 1, wxEXPAND | wxLEFT, 2);
  row->Add(refresh_button_, 0, wxEXPAND | wxLEFT, 5);
  row->AddSpacer(2);  // clear of the sash, as the chooser is of the border
  column->Add(row, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);

  navigation_tree_ =
      new wxTreeCtrl(this, kNavigationTreeId, wxDefaultPosition, wxDefaultSize,
                     wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT, wxDefaultValidator, "treeCtrl");
  // A picture missing from the theme is drawn as nothing, and the images
  // after it keep their places.
  auto add_image = [this](const char* name) {
    const wxBitmapBundle bundle = ImageUtil::GetBitmapBundle(name);
    tree_icons_.push_back(
        bundle.IsOk() ? bundle : wxBitmapBundle(ImageUtil::Transparent(wxSize(16, 16), 1)));
  };
  for (const char* name : kDeviceImages) add_image(name);
  for (const CatalogInfo& category : CatalogTable::Categories()) add_image(category.icon);
  navigation_tree_->SetImages(tree_icons_);
  column->Add(navigation_tree_, 1, wxEXPAND | wxLEFT, 2);
  column->AddSpacer(5);
  SetSizer(column);

  WindowRegistry& windows = WindowRegistry::Get();
  windows.device_chooser_ = device_chooser_;
  windows.refresh_button_ = refresh_button_;
  windows.navigation_tree_ = navigation_tree_;
  SetupString();
}

void LeftPane::SetupString() {
  if (refresh_button_->GetBitmap().IsOk()) {
    refresh_button_->SetToolTip(_("Refresh"));
    AccessibleName::Set(refresh_button_, _("Refresh"));
  } else {
    refresh_button_->SetLabel(_("Refresh"));
  }
  SetupTreeItem();
}

void LeftPane::ChangeLanguage() {
  SetupString();
  Refresh();
}

void LeftPane::SetupTreeItem() {
  const auto& categories = CatalogTable::Categories();
  for (size_t i = 0; i < categories.size(); ++i) {
    if (!category_items_[i].IsOk()) continue;
    auto* data =
        static_cast<NavigationTreeCtrlData*>(navigation_tree_->GetItemData(category_items_[i]));
    navigation_tree_->SetItemText(category_items_[i], CategoryLabel(categories[i], data->count));
  }
}

void LeftPane::ResetTreeItemId() {
  for (wxTreeItemId& item : category_items_) item.Unset();
}

void LeftPane::EnableControls(bool enable) {
  refresh_button_->Enable(enable);
  if (WindowRegistry::Get().no_device_view_)
    WindowRegistry::Get().no_device_view_->EnableLinks(enable);
  ToolBar* tool_bar = WindowRegistry::Get().tool_bar_;
  if (!tool_bar) return;
  if (enable) {
    tool_bar->KTEnableAllButton();
    tool_bar->KTEnableSearchEntry();
  } else {
    tool_bar->KTDisableAllButton();
    tool_bar->KTDisableSearchEntry();
  }
  tool_bar->KTEnableAllMenuItem(enable);
}

void LeftPane::ShowDetecting() {
  WindowRegistry& windows = WindowRegistry::Get();
  EnableControls(false);
  windows.right_pane_->KTShowView(0);
  windows.status_bar_->SetStatusText(_("Detecting ..."));
  navigation_tree_->DeleteAllItems();
  ResetTreeItemId();
  if (!device_chooser_->IsEmpty()) device_chooser_->Clear();
  // Released now, as the tree and the chooser that showed them; a
  // thumbnail worker still reading from a device keeps that one.
  devices_ = CurrentDeviceList();
  content_.ReleaseDevice();
}

void LeftPane::KTDetectDevice() {
  ShowDetecting();
  DoDetectDevice* worker = new DoDetectDevice(this);
  if (worker->Run() != wxTHREAD_NO_ERROR) {
    delete worker;
    EnableControls(true);
    WindowRegistry::Get().status_bar_->SetStatusText(wxEmptyString);
  }
}

void LeftPane::DetectAndChoose(const wxString& folder) {
  device_to_choose_ = folder;
  KTDetectDevice();
}

void LeftPane::OnRefreshButtonClicked(wxCommandEvent&) {
  // The device chosen stays chosen while it is still there.
  const int chosen = device_chooser_->GetSelection();
  if (chosen != wxNOT_FOUND) {
    device_to_choose_ =
        static_cast<SelectionComboBoxData*>(device_chooser_->GetClientObject(chosen))->value;
  }
  KTDetectDevice();
}

int LeftPane::EntryToChoose() const {
  int first_not_sample = -1;
  for (unsigned i = 0; i < device_chooser_->GetCount(); ++i) {
    const wxString& value =
        static_cast<SelectionComboBoxData*>(device_chooser_->GetClientObject(i))->value;
    if (!device_to_choose_.empty() && SampleDevice::SamePlace(value, device_to_choose_)) return i;
    if (first_not_sample < 0 && !SampleDevice::IsSample(value)) first_not_sample = i;
  }
  return first_not_sample < 0 ? 0 : first_not_sample;
}

void LeftPane::OnDetectDeviceCompleted(wxThreadEvent& event) {
  const wxString message = DoDetectDevice::MessageFor(event.GetString(), event.GetInt());
  if (!message.empty()) {
    wxMessageBox(message, _("Warn!"), wxOK | wxCENTRE, nullptr);
  }

  devices_ = CurrentDeviceList();
  if (const auto found = event.GetPayload<DoDetectDevice::Devices>()) {
    devices_.devices = std::move(*found);
  }
  {
    const std::vector<DeviceContext>& devices = devices_.devices;
    std::vector<DeviceLabels::Device> shown;
    std::vector<size_t> places;
    for (size_t i = 0; i < devices.size(); ++i) {
      const DeviceContext& context = devices[i];
      if (!context.connected) continue;
      shown.push_back(
          {context.name, PlistValue::String(context.info, korv::key::kDeviceType), context.value});
      places.push_back(i);
    }
    const std::vector<wxString> labels = DeviceLabels::For(shown, ProductTypeNames::Installed());
    for (size_t i = 0; i < places.size(); ++i) {
      device_chooser_->Append(labels[i], new SelectionComboBoxData(devices[places[i]].value,
                                                                   static_cast<int>(places[i])));
    }
  }

  if (!device_chooser_->IsEmpty()) {
    const int chosen = EntryToChoose();
    device_chooser_->SetSelection(chosen);
    wxCommandEvent choose(wxEVT_CHOICE, kDeviceChooserId);
    choose.SetInt(chosen);
    choose.SetEventObject(device_chooser_);
    ProcessWindowEvent(choose);
  }
  device_to_choose_.clear();

  WindowRegistry::Get().status_bar_->SetStatusText(wxEmptyString);
  EnableControls(true);
}

void LeftPane::OnSelectionComboBoxSelected(wxCommandEvent& event) {
  ContentFiller::RetireThumbnailWorkers();
  auto* entry =
      static_cast<SelectionComboBoxData*>(device_chooser_->GetClientObject(event.GetInt()));
  if (!entry) return;
  // A long name ends in "…" in the narrow pane; the whole of it shows on hover.
  device_chooser_->SetToolTip(device_chooser_->GetString(event.GetInt()));
  devices_.selected = entry->index;
  const DeviceContext* chosen = devices_.Selected();
  if (!chosen) return;
  const DeviceContext& device = *chosen;

  // Painted once, when filled and expanded: on Wayland, nodes repainted
  // while the tree grew were drawn over themselves and looked bold.
  wxWindowUpdateLocker frozen(navigation_tree_);
  navigation_tree_->DeleteAllItems();
  ResetTreeItemId();
  const int device_image = DeviceInfoView::GetDeviceType(device.info);
  const wxTreeItemId root = navigation_tree_->AddRoot(
      device.name, device_image, device_image,
      new NavigationTreeCtrlData(0, CatalogType::DeviceRoot, device.info));

  const auto& categories = CatalogTable::Categories();
  for (size_t i = 0; i < categories.size(); ++i) {
    const CatalogInfo& category = categories[i];
    plist_t list = device.*category.list;
    if (!list) continue;
    const int image = kFirstCategoryImage + static_cast<int>(i);
    // Grouped lists count their groups; flat lists say their own number.
    const int count = category.group_key
                          ? static_cast<int>(PlistValue::Size(list))
                          : static_cast<int>(PlistValue::UInt(list, korv::key::kNumber));
    category_items_[i] = navigation_tree_->AppendItem(
        root, wxEmptyString, image, image, new NavigationTreeCtrlData(count, category.type, list));
    if (!category.group_key) continue;
    for (uint32_t g = 0; g < PlistValue::Size(list); ++g) {
      plist_t group = PlistValue::At(list, g);
      const uint64_t number = PlistValue::UInt(group, korv::key::kNumber);
      const wxString label =
          wxString::Format("%s (%llu)", PlistValue::String(group, category.group_key),
                           static_cast<unsigned long long>(number));
      navigation_tree_->AppendItem(
          category_items_[i], label, image, image,
          new NavigationTreeCtrlData(static_cast<int>(number), category.group_type, group));
    }
  }

  content_.FillPictures(device);

  navigation_tree_->ExpandAll();
  // The tree selects a new root by itself, silently: select it again so the
  // device's information is shown.
  navigation_tree_->Unselect();
  navigation_tree_->SelectItem(root);
  SetupTreeItem();
}

// The tree's own image, made for its scale: reading it from the theme
// again costs a few milliseconds of every opening.
wxBitmap LeftPane::CategoryIcon(CatalogType type) const {
  const size_t image = static_cast<size_t>(kFirstCategoryImage + CatalogTable::IndexOf(type));
  return tree_icons_[image].GetBitmapFor(navigation_tree_);
}

void LeftPane::FillWithCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node) {
  content_.FillCategoryList(list, type, node);
}

// Once every date is in, a list sorted by a column is sorted again.
void LeftPane::OnPictureDatesArrived(wxThreadEvent& event) {
  const DeviceContext* selected = devices_.Selected();
  if (selected && selected->picture_dates) {
    content_.ShowArrivedDates(*selected->picture_dates, event.GetInt() == 1);
  }
}

bool LeftPane::IsAllPictureShow(PictureIconView* view) { return PictureThumbnails::AllTried(view); }

void LeftPane::OnGetLoadCameraRollPictureInfo(wxThreadEvent& event) {
  content_.AnswerThumbnailRequest(event, CatalogType::CameraRoll);
}

void LeftPane::OnUpdateCameraRollIconView(wxThreadEvent& event) {
  content_.TakeThumbnail(event, CatalogType::CameraRoll);
}

void LeftPane::OnGetLoadPhotoPictureInfo(wxThreadEvent& event) {
  content_.AnswerThumbnailRequest(event, CatalogType::Photo);
}

void LeftPane::OnUpdatePhotoIconView(wxThreadEvent& event) {
  content_.TakeThumbnail(event, CatalogType::Photo);
}

void LeftPane::OnNavigationTreeCtrlChanged(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk()) return;
  WindowRegistry& windows = WindowRegistry::Get();
  windows.status_bar_->SetStatusText(wxEmptyString);
  auto* data = static_cast<NavigationTreeCtrlData*>(navigation_tree_->GetItemData(item));
  if (!data) return;
  switch (data->type) {
    case CatalogType::DeviceRoot:
      windows.device_info_view_->UpdateDeviceInfo(data->node);
      windows.right_pane_->KTShowView(1);
      break;
    case CatalogType::CameraRoll:
      windows.right_pane_->KTShowView(4);
      windows.tool_bar_->KTSetStatusHintWhenPictureCheck(windows.camera_roll_icon_view_);
      break;
    case CatalogType::Photo:
      windows.right_pane_->KTShowView(6);
      windows.tool_bar_->KTSetStatusHintWhenPictureCheck(windows.photo_icon_view_);
      break;
    default:
      content_.ShowCategory(data->type, data->node);
  }
}

void LeftPane::OnNavigationTreeCtrlGetToolTip(wxTreeEvent& event) {
  wxRect label;
  const bool cut = navigation_tree_->GetBoundingRect(event.GetItem(), label, true) &&
                   label.GetRight() >= navigation_tree_->GetClientSize().x;
  event.SetToolTip(cut ? navigation_tree_->GetItemText(event.GetItem()) : wxString());
}

void LeftPane::OnNavigationTreeCtrlRightClick(wxTreeEvent& event) {
  const wxTreeItemId item = event.GetItem();
  if (!item.IsOk()) return;
  auto* data = static_cast<NavigationTreeCtrlData*>(navigation_tree_->GetItemData(item));
  if (!data || data->type == CatalogType::DeviceRoot) return;
  wxMenu* menu = CreateNavigationPopupMenu(static_cast<int>(data->type), data->node);
  navigation_tree_->PopupMenu(menu);
  delete menu;
}

wxMenu* LeftPane::CreateNavigationPopupMenu(int type, plist_t node) {
  wxMenu* menu = new wxMenu;
  const CatalogType catalog = static_cast<CatalogType>(type);
  const CatalogInfo* category = CatalogTable::Find(catalog);
  if (!category || catalog == CatalogType::DeviceRoot) return menu;
  const bool one_group = category->group_key && catalog == category->group_type;
  const int id = CatalogTable::ExportCommand(catalog);
  menu->Append(id,
               wxGetTranslation(one_group ? category->group_export_label : category->export_label),
               wxEmptyString);
  menu->Bind(wxEVT_MENU, &ToolBar::OnMenuExportCatalog, WindowRegistry::Get().tool_bar_, id, id,
             one_group ? new MenuItemData(node) : nullptr);
  return menu;
}
