#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>

#include "base/my_event.h"
#include "base/plist_value.h"
#include "media/catalog_table.h"
#include "window/check_list_model.h"
#include "window/left_pane.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window_fixture.h"
#include "workers/do_detect_device.h"

namespace {

class TreeTest : public WindowTest {
 protected:
  // The labels the tree must show for a device, from its lists.
  static std::vector<wxString> ExpectedLabels(const DeviceContext& device) {
    std::vector<wxString> labels = {device.name};
    for (const CatalogInfo& category : CatalogTable::Categories()) {
      plist_t list = device.*category.list;
      if (!list) continue;
      const uint64_t count =
          category.group_key ? PlistValue::Size(list) : PlistValue::UInt(list, "number");
      labels.push_back(
          wxString::Format("  %s (%llu)", category.name, static_cast<unsigned long long>(count)));
      for (uint32_t i = 0; category.group_key && i < PlistValue::Size(list); ++i) {
        plist_t group = PlistValue::At(list, i);
        labels.push_back(
            wxString::Format("    %s (%llu)", PlistValue::String(group, category.group_key),
                             static_cast<unsigned long long>(PlistValue::UInt(group, "number"))));
      }
    }
    return labels;
  }

  static const DeviceContext& Chosen() { return *app().left_pane_->ChosenDevice(); }
};

}  // namespace

TEST_F(TreeTest, EveryCategoryOfBothLayoutsGetsItsNodeCountAndGroups) {
  for (const char* layout : {"ios", "ipod"}) {
    WriteDeviceConfig(
        {FixtureDevice(std::string("full-") + layout, std::string("--layout ") + layout)});
    Detect();
    const std::vector<wxString> labels = TreeLabels();
    EXPECT_EQ(labels, ExpectedLabels(Chosen())) << layout;
    // The full fixtures have music, books or playlists with groups.
    EXPECT_GE(labels.size(), 5u) << layout;
  }
  // The iOS fixture has every category.
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    EXPECT_TRUE(TreeItem(wxString(category.name) + " (").IsOk()) << category.name;
  }
}

TEST_F(TreeTest, ADeviceWithoutAnyCategoryShowsTheRootAlone) {
  WriteDeviceConfig({FixtureDevice("nothing", "--preset nothing")});
  Detect();
  EXPECT_EQ(TreeLabels(), std::vector<wxString>{"nothing"});
}

TEST_F(TreeTest, EmptyCategoriesShowACountOfNought) {
  WriteDeviceConfig({FixtureDevice("empty", "--preset empty")});
  Detect();
  const std::vector<wxString> labels = TreeLabels();
  EXPECT_EQ(labels, ExpectedLabels(Chosen()));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "  Books (0)"), labels.end());
}

TEST_F(TreeTest, GroupCountsBeyondThirtyTwoBitsAreShownWhole) {
  plist_t books = plist_new_array();
  plist_t catalog = plist_new_dict();
  plist_dict_set_item(catalog, "catalog", plist_new_string("Huge"));
  plist_dict_set_item(catalog, "number", plist_new_uint(5000000000ULL));
  plist_dict_set_item(catalog, "item", plist_new_array());
  plist_array_append_item(books, catalog);
  plist_t info = plist_new_dict();
  plist_dict_set_item(info, "Type", plist_new_string("iPad13,1"));
  // Handed to the window as a detection hands its devices.
  auto devices = std::make_shared<std::vector<DeviceContext>>(1);
  DeviceContext& device = devices->front();
  device.connected = true;
  device.name = "Handmade";
  device.info = PlistHolder(info);
  device.book_list = PlistHolder(books);
  wxThreadEvent detected(wxEVT_THREAD, kDetectDeviceCompletedId);
  detected.SetPayload(DoDetectDevice::Devices(devices));
  app().left_pane_->ProcessWindowEvent(detected);
  EXPECT_EQ(TreeLabels(),
            (std::vector<wxString>{"Handmade", "  Books (1)", "    Huge (5000000000)"}));
  app().device_chooser_->Clear();
  app().navigation_tree_->DeleteAllItems();
}

TEST_F(TreeTest, SelectingANodeShowsItsView) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  const DeviceContext& device = Chosen();
  SelectTreeItem(TreeItem("Music ("));
  EXPECT_TRUE(app().right_pane_->KTIsShown(3));
  EXPECT_EQ(CheckListModel::Of(app().public_list_)->GetCount(),
            PlistValue::Size(PlistValue::Array(device.music_list, "item")));
  // The filters hold "(All)" and the distinct values of their column.
  EXPECT_EQ(app().genre_list_->GetTextValue(0, 0), "(All)");

  SelectTreeItem(TreeItem("Camera Roll ("));
  EXPECT_TRUE(app().right_pane_->KTIsShown(4));
  EXPECT_EQ(static_cast<uint32_t>(app().camera_roll_icon_view_->GetItemCount()),
            PlistValue::Size(PlistValue::Array(device.camera_roll_list, "item")));
  SelectTreeItem(TreeItem("Photos ("));
  EXPECT_TRUE(app().right_pane_->KTIsShown(6));
  SelectTreeItem(app().navigation_tree_->GetRootItem());
  EXPECT_TRUE(app().right_pane_->KTIsShown(1));

  // A playlist shows its own items only.
  SelectTreeItem(TreeItem("Playlists ("));
  const unsigned all_playlists = CheckListModel::Of(app().public_list_)->GetCount();
  plist_t first = PlistValue::At(device.playlist_list, 0);
  SelectTreeItem(TreeItem(PlistValue::String(first, "name") + " ("));
  EXPECT_EQ(CheckListModel::Of(app().public_list_)->GetCount(),
            PlistValue::Size(PlistValue::Array(first, "item")));
  EXPECT_GE(all_playlists, CheckListModel::Of(app().public_list_)->GetCount());
}

// A label cut at the narrow pane's edge is shown whole on hover; one that
// fits gets no tooltip.
TEST_F(TreeTest, ACutLabelIsShownWholeAsItsTooltip) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  wxTreeCtrl* tree = app().navigation_tree_;
  const wxTreeItemId music = TreeItem("Music (");
  const wxTreeItemId playlist =
      TreeItem(PlistValue::String(PlistValue::At(Chosen().playlist_list, 0), "name") + " (");
  const wxString long_name = "A playlist whose name goes on " + wxString('x', 200) + " (3)";
  tree->SetItemText(playlist, long_name);
  PumpFor(100);
  const auto tooltip = [tree](const wxTreeItemId& item) {
    wxTreeEvent event(wxEVT_TREE_ITEM_GETTOOLTIP, tree, item);
    tree->GetEventHandler()->ProcessEvent(event);
    return event.GetLabel();
  };
  EXPECT_EQ(tooltip(playlist), long_name);
  EXPECT_EQ(tooltip(music), "");
}

TEST_F(TreeTest, PopUpMenusExportTheirNode) {
  struct Case {
    CatalogType type;
    int id;
    const char* label;
  } cases[] = {
      {CatalogType::Music, 5100, "Export All Music"},
      {CatalogType::Book, 5105, "Export All Books"},
      {CatalogType::SubBook, 5106, "Export Selected Book"},
      {CatalogType::Ringtone, 5107, "Export All Ringtones"},
      {CatalogType::SubPlaylist, 5109, "Export Selected Playlist"},
      {CatalogType::CameraRoll, 5111, "Export All Camera Roll"},
      {CatalogType::Photo, 5112, "Export All Photos"},
  };
  for (const Case& c : cases) {
    wxMenu* menu = app().left_pane_->CreateNavigationPopupMenu(static_cast<int>(c.type), nullptr);
    ASSERT_EQ(menu->GetMenuItemCount(), 1u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), c.id);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), c.label);
    delete menu;
  }
  for (int type : {0, 14, -1}) {
    wxMenu* menu = app().left_pane_->CreateNavigationPopupMenu(type, nullptr);
    EXPECT_EQ(menu->GetMenuItemCount(), 0u) << type;
    delete menu;
  }
}
