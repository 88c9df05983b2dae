#include <wx/uiaction.h>

#include "window/check_list_model.h"
#include "window/device_content_view.h"
#include "window/left_pane.h"
#include "window/picture_icon_view.h"
#include "window/right_pane.h"
#include "window/status_bar.h"
#include "window/tool_bar.h"
#include "window_fixture.h"

namespace {

class CheckBoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteDeviceConfig({FixtureDevice("full-ios", "")});
    Detect();
    SelectTreeItem(TreeItem("Music ("));
    ASSERT_GE(Model()->GetCount(), 3u);
  }

  static CheckListModel* Model() { return CheckListModel::Of(app().public_list_); }

  static std::vector<bool> Ticks(wxDataViewCtrl* list) {
    std::vector<bool> ticks;
    for (unsigned row = 0; row < CheckListModel::Of(list)->GetCount(); ++row) {
      ticks.push_back(CheckListModel::Of(list)->IsChecked(row));
    }
    return ticks;
  }

  // Clicks the centre of a cell, as the user does.
  static void ClickCell(unsigned row, unsigned column, int modifiers = wxMOD_NONE) {
    wxDataViewCtrl* list = app().public_list_;
    const wxRect cell = list->GetItemRect(Model()->GetItem(row), list->GetColumn(column));
    const wxPoint centre = list->ClientToScreen(cell.GetPosition() + cell.GetSize() / 2);
    wxUIActionSimulator mouse;
    if (modifiers != wxMOD_NONE) mouse.KeyDown(WXK_NONE, modifiers);
    mouse.MouseMove(centre);
    PumpFor(50);
    mouse.MouseClick();
    if (modifiers != wxMOD_NONE) mouse.KeyUp(WXK_NONE, modifiers);
    PumpFor(150);
  }

  static void ClickHeader(wxDataViewCtrl* list, unsigned column) {
    wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, list, list->GetColumn(column));
    list->ProcessWindowEvent(click);
  }

  static void SendToolBar(int command) {
    wxCommandEvent event(wxEVT_MENU, command);
    app().tool_bar_->ProcessWindowEvent(event);
  }
};

plist_t MusicList(const std::vector<uint64_t>& sizes) {
  plist_t list = plist_new_dict();
  plist_t items = plist_new_array();
  for (uint64_t size : sizes) {
    plist_t item = plist_new_dict();
    plist_dict_set_item(item, "title", plist_new_string("Song"));
    plist_dict_set_item(item, "time", plist_new_uint(1000));
    plist_dict_set_item(item, "size", plist_new_uint(size));
    plist_dict_set_item(item, "path", plist_new_string("iTunes_Control/Music/F00/A.mp3"));
    plist_array_append_item(items, item);
  }
  plist_dict_set_item(list, "number", plist_new_uint(sizes.size()));
  plist_dict_set_item(list, "item", items);
  return list;
}

}  // namespace

TEST_F(CheckBoxTest, ClickingARowTicksItAndClickingItsBoxTogglesOnlyThatBox) {
  wxUIActionSimulator().MouseMove(0, 0);
  ClickCell(0, 2);
  EXPECT_EQ(Ticks(app().public_list_)[0], true);
  ClickCell(0, 2);  // a second click does not clear it
  EXPECT_EQ(Ticks(app().public_list_)[0], true);

  ClickCell(1, 0);
  EXPECT_EQ(Ticks(app().public_list_)[1], true);
  ClickCell(1, 0);
  EXPECT_EQ(Ticks(app().public_list_)[1], false);
  EXPECT_EQ(Ticks(app().public_list_)[0], true);
}

TEST_F(CheckBoxTest, ExtendingTheSelectionTicksEverySelectedRow) {
  wxUIActionSimulator().MouseMove(0, 0);
  ClickCell(0, 3);
  ClickCell(2, 3, wxMOD_SHIFT);
  const std::vector<bool> ticks = Ticks(app().public_list_);
  EXPECT_TRUE(ticks[0] && ticks[1] && ticks[2]);
}

TEST_F(CheckBoxTest, TheCheckColumnsHeaderTicksAllThenClearsAll) {
  DeviceContentView::public_header_toggle_ = false;
  const size_t rows = Model()->GetCount();
  ClickHeader(app().public_list_, 2);
  EXPECT_EQ(Ticks(app().public_list_), std::vector<bool>(rows, false));
  ClickHeader(app().public_list_, 0);
  EXPECT_EQ(Ticks(app().public_list_), std::vector<bool>(rows, true));
  ClickHeader(app().public_list_, 0);
  EXPECT_EQ(Ticks(app().public_list_), std::vector<bool>(rows, false));
}

TEST_F(CheckBoxTest, BothPictureListsShareOneHeaderToggle) {
  DeviceContentView::picture_header_toggle_ = false;
  wxDataViewCtrl* camera_roll = app().camera_roll_list_view_;
  wxDataViewCtrl* photos = app().photo_list_view_;
  ASSERT_GT(CheckListModel::Of(camera_roll)->GetCount(), 0u);
  ASSERT_GT(CheckListModel::Of(photos)->GetCount(), 0u);
  ClickHeader(camera_roll, 0);
  EXPECT_EQ(CheckListModel::Of(camera_roll)->checked_count(),
            static_cast<int>(CheckListModel::Of(camera_roll)->GetCount()));
  app().device_content_view_->KTCheckAll(photos, 0, true);
  ClickHeader(photos, 0);  // the shared toggle now clears
  EXPECT_EQ(CheckListModel::Of(photos)->checked_count(), 0);
}

TEST_F(CheckBoxTest, CheckCommandsActOnTheListShown) {
  SendToolBar(5127);  // Check All
  EXPECT_EQ(Model()->checked_count(), static_cast<int>(Model()->GetCount()));
  SendToolBar(5129);  // Clear Checked
  EXPECT_EQ(Model()->checked_count(), 0);
  Model()->SetChecked(0, true);
  SendToolBar(5128);  // Inverse Checked
  std::vector<bool> expected(Model()->GetCount(), true);
  expected[0] = false;
  EXPECT_EQ(Ticks(app().public_list_), expected);

  // With the device information shown they do nothing.
  SelectTreeItem(app().navigation_tree_->GetRootItem());
  SendToolBar(5127);
  EXPECT_EQ(Ticks(app().public_list_), expected);

  // Inverting an empty list does nothing.
  Model()->DeleteAllItems();
  app().device_content_view_->KTInverseChecked(app().public_list_, 0);
  EXPECT_EQ(Model()->GetCount(), 0u);
}

TEST_F(CheckBoxTest, InTheIconViewsSelectionPlaysThePartOfTheTick) {
  SelectTreeItem(TreeItem("Camera Roll ("));
  PictureIconView* icons = app().camera_roll_icon_view_;
  ASSERT_GE(icons->GetItemCount(), 2);
  SendToolBar(5127);
  EXPECT_EQ(icons->GetSelectedItemCount(), icons->GetItemCount());
  SendToolBar(5128);
  EXPECT_EQ(icons->GetSelectedItemCount(), 0);
  icons->Select(1);
  PumpFor(50);
  EXPECT_TRUE(app().status_bar_->GetStatusText().StartsWith("Select 1 file"));
}

TEST_F(CheckBoxTest, TheStatusHintCountsTicksAndTheirSize) {
  struct Case {
    std::vector<uint64_t> sizes;
    const char* hint;
  } cases[] = {
      {{1536}, "Select 1 file, total 1.50KB"},
      {{0, 0, 0}, "Select 3 files"},
      {{1048576, 1048576}, "Select 2 files, total 2.00MB"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    plist_t list = MusicList(c.sizes);
    Model()->DeleteAllItems();
    app().left_pane_->FillWithCategoryList(app().public_list_, CatalogType::Music, list);
    app().status_bar_->SetStatusText("stale");
    app().device_content_view_->KTCheckAll(app().public_list_, 0, true);
    if (c.sizes.empty()) app().tool_bar_->KTSetStatusHintWhenPublicCheck(app().public_list_);
    EXPECT_EQ(app().status_bar_->GetStatusText(), c.hint);
    plist_free(list);
  }
}

TEST_F(CheckBoxTest, ShowingAViewNumberOutsideTheRangeHidesEverything) {
  DeviceContentView* content = app().device_content_view_;
  content->KTShowView(5);
  for (int view = 0; view < 5; ++view) EXPECT_FALSE(content->KTIsShown(view)) << view;
  app().right_pane_->KTShowView(1);
  content->KTShowView(1);
  EXPECT_FALSE(app().right_pane_->KTIsShown(4));
  for (int view : {8, -1}) {
    app().right_pane_->KTShowView(view);
    for (int shown = 0; shown < 8; ++shown) EXPECT_FALSE(app().right_pane_->KTIsShown(shown));
  }
}
