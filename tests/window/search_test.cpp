// The search field and the sorted shared list, in the running window with
// a fixture device.
#include <wx/button.h>
#include <wx/srchctrl.h>

#include "base/my_event.h"
#include "window/check_list_model.h"
#include "window/command_id.h"
#include "window/device_content_view.h"
#include "window/right_pane.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"
#include "workers/app_data.h"

namespace {

class SearchTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteDeviceConfig({FixtureDevice("full-ios", "")});
    Detect();
    SelectTreeItem(TreeItem("Music ("));
    category_order_ = Titles();
    ASSERT_GE(category_order_.size(), 3u);
  }

  void TearDown() override { Search(""); }

  static std::vector<wxString> Titles() {
    const CheckListModel* model = CheckListModel::Of(app().public_list_);
    std::vector<wxString> titles;
    for (unsigned row = 0; row < model->GetCount(); ++row) titles.push_back(model->Text(row, 2));
    return titles;
  }

  // Types into the field as a user does: every change of its text searches.
  static void Search(const wxString& text) {
    app().tool_bar_->search_ctrl->SetValue(text);
    PumpFor(20);
  }

  static void ClickHeader(unsigned column) {
    wxDataViewCtrl* list = app().public_list_;
    wxDataViewEvent click(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, list, list->GetColumn(column));
    list->ProcessWindowEvent(click);
  }

  std::vector<wxString> category_order_;
};

// A saved row as a category fill makes it: title, time, size, then the tags.
CheckListModel::Row Row(const char* title, const char* genre, const char* artist, const char* album,
                        const char* time = "0:3:0", const char* size = "1.00MB",
                        unsigned long long bytes = 1048576) {
  CheckListModel::Row row;
  row.bytes = bytes;
  row.texts = std::make_shared<const CheckListModel::Texts>(
      CheckListModel::Texts{title, time, size, genre, artist, album});
  return row;
}

}  // namespace

TEST_F(SearchTest, MatchesTitleGenreArtistOrAlbumIgnoringCase) {
  PublicListViewCopy copy;
  copy.Append(Row("upbeat song", "", "", ""));
  copy.Append(Row("Quiet", "", "", "Beat Album"));
  copy.Append(Row("Other", "Beats", "", ""));
  copy.Append(Row("Third", "", "The BeAtles", ""));
  copy.Append(Row("Für Elise", "", "", "Klavierstücke"));
  copy.Append(Row("Nothing", "Rock", "Band", "Live"));
  const struct {
    const char* text;
    std::vector<wxString> titles;
  } cases[] = {
      {"BEAT", {"upbeat song", "Quiet", "Other", "Third"}},
      {"", {"upbeat song", "Quiet", "Other", "Third", L"Für Elise", "Nothing"}},
      {"FÜR", {L"Für Elise"}},
      {"stücke", {L"Für Elise"}},
      {"zzz", {}},
      {"ock", {"Nothing"}},
  };
  for (const auto& c : cases) {
    app().tool_bar_->FillPublicListViewAfterSearch(app().public_list_, copy,
                                                   wxString::FromUTF8(c.text));
    EXPECT_EQ(Titles(), c.titles) << c.text;
  }
}

// A device's titles need not be UTF-8 (an old iPod's Latin-1 tags): the
// readable letters around a stray byte are still found.
TEST_F(SearchTest, FindsTitlesThatAreNotUtf8ByTheirReadableLetters) {
  PublicListViewCopy copy;
  copy.Append(Row("Caf\xe9 NOIR", "", "", ""));
  copy.Append(Row("F\xc3\xbcr", "", "", "\xff"));
  const struct {
    const char* text;
    unsigned rows;
  } cases[] = {{"noir", 1}, {"CAF", 1}, {"f\xc3\xbc", 1}, {"\xc3\xa9", 0}, {"r", 2}};
  for (const auto& c : cases) {
    app().tool_bar_->FillPublicListViewAfterSearch(app().public_list_, copy,
                                                   wxString::FromUTF8(c.text));
    EXPECT_EQ(CheckListModel::Of(app().public_list_)->GetCount(), c.rows) << c.text;
  }
}

TEST_F(SearchTest, TheFieldShowsAHintAndKeepsAnEmptyValue) {
  wxSearchCtrl* field = app().tool_bar_->search_ctrl;
  EXPECT_EQ(field->GetValue(), "");
  EXPECT_EQ(field->GetDescriptiveText(), "Search");
  EXPECT_TRUE(field->IsSearchButtonVisible());
  // A language switch relabels the strip and leaves the rows alone.
  Search("jude");
  EXPECT_TRUE(field->IsCancelButtonVisible());  // GTK shows it once there is text
  const std::vector<wxString> found = Titles();
  ASSERT_EQ(found, std::vector<wxString>{"Hey Jude"});
  app().tool_bar_->ChangeLanguage();
  PumpFor(20);
  EXPECT_EQ(field->GetValue(), "jude");
  EXPECT_EQ(Titles(), found);
}

TEST_F(SearchTest, EmptyTextAndTheCancelButtonRestoreTheCategoryOrder) {
  Search("BEAT");
  EXPECT_EQ(Titles(), std::vector<wxString>{"Hey Jude"});  // artist The Beatles
  Search("");
  EXPECT_EQ(Titles(), category_order_);

  Search("rock");
  EXPECT_LT(Titles().size(), category_order_.size());
  wxSearchCtrl* field = app().tool_bar_->search_ctrl;
  wxCommandEvent cancel(wxEVT_SEARCH_CANCEL, field->GetId());
  cancel.SetEventObject(field);
  field->ProcessWindowEvent(cancel);
  PumpFor(20);
  EXPECT_EQ(field->GetValue(), "");
  EXPECT_EQ(Titles(), category_order_);
}

TEST_F(SearchTest, SearchingWhileAnotherViewIsShownChangesNothing) {
  const char* const other_views[] = {"Camera Roll (", "Photos ("};
  for (const char* view : other_views) {
    SelectTreeItem(TreeItem(view));
    Search("jude");
    EXPECT_EQ(Titles(), category_order_) << view;
    Search("");
  }
  SelectTreeItem(app().navigation_tree_->GetRootItem());
  ASSERT_TRUE(app().right_pane_->KTIsShown(1));
  Search("jude");
  EXPECT_EQ(Titles(), category_order_);
}

TEST_F(SearchTest, FilterAndSearchDoNotCombine) {
  Search("jude");
  ASSERT_EQ(Titles().size(), 1u);
  // A filter starts again from every saved row.
  app().device_content_view_->FillPublicListViewAfterFilter(
      app().public_list_, app().public_list_view_copy_, "rock", 301);
  EXPECT_EQ(Titles().size(), 2u);  // Hey Jude and the AC/DC song
}

TEST_F(SearchTest, FiltersListEachTagOnceAndMatchItIgnoringCase) {
  PublicListViewCopy copy;
  copy.Append(Row("A", "Rock", "X", "One"));
  copy.Append(Row("B", "rock", "Y", "One"));
  copy.Append(Row("C", "Pop", "X", "Two"));
  copy.Append(Row("D", "ROCK", "", ""));
  copy.Append(Row("E", "Pop", "Rock", ""));  // the same word as another column's tag
  EXPECT_EQ(copy.DistinctValues(PublicListViewCopy::kGenre),
            (std::vector<wxString>{"Rock", "rock", "Pop", "ROCK"}));
  EXPECT_EQ(copy.DistinctValues(PublicListViewCopy::kArtist),
            (std::vector<wxString>{"X", "Y", "", "Rock"}));
  EXPECT_EQ(copy.DistinctValues(PublicListViewCopy::kAlbum),
            (std::vector<wxString>{"One", "Two", ""}));
  const struct {
    const char* value;
    int filter;
    std::vector<wxString> titles;
  } cases[] = {
      {"rock", kGenreListId, {"A", "B", "D"}},
      {"Pop", kGenreListId, {"C", "E"}},
      {"Jazz", kGenreListId, {}},
      {"X", kArtistListId, {"A", "C"}},
      {"ROCK", kArtistListId, {"E"}},
      {"", kArtistListId, {"D"}},
      {"one", kAlbumListId, {"A", "B"}},
  };
  for (const auto& c : cases) {
    app().device_content_view_->FillPublicListViewAfterFilter(app().public_list_, copy, c.value,
                                                              c.filter);
    EXPECT_EQ(Titles(), c.titles) << c.value << " " << c.filter;
  }
}

// "(All)" is the first row of each filter list in the language of the
// moment: a switch relabels it, and choosing it still brings every row back.
TEST_F(SearchTest, AllInAFilterListRestoresEveryRowAfterALanguageSwitch) {
  auto choose = [](wxDataViewListCtrl* filter, int row) {
    filter->SelectRow(row);
    wxDataViewEvent chosen(wxEVT_DATAVIEW_SELECTION_CHANGED, filter, filter->RowToItem(row));
    filter->ProcessWindowEvent(chosen);
  };
  auto switch_to = [](int code, const char* refresh) {
    auto* event = new wxCommandEvent(wxEVT_SELECT_LANGUAGE, app().frame_->GetId());
    event->SetInt(code);
    app().frame_->GetEventHandler()->QueueEvent(event);
    return PumpUntil([refresh] { return app().refresh_button_->GetToolTipText() == refresh; });
  };
  wxDataViewListCtrl* genres = app().genre_list_;
  ASSERT_GT(genres->GetItemCount(), 2u);
  choose(genres, 1);
  ASSERT_LT(Titles().size(), category_order_.size());
  ASSERT_TRUE(switch_to(89, "Aktualisieren"));
  EXPECT_EQ(genres->GetTextValue(0, 0), "(Alle)");
  choose(genres, 0);
  EXPECT_EQ(Titles(), category_order_);
  choose(genres, 2);
  ASSERT_TRUE(switch_to(58, "Refresh"));
  EXPECT_EQ(genres->GetTextValue(0, 0), "(All)");
  choose(genres, 0);
  EXPECT_EQ(Titles(), category_order_);
}

TEST_F(SearchTest, HeaderClicksSortByValueAndReverseAndRebuildsKeepTheOrder) {
  CheckListModel* model = CheckListModel::Of(app().public_list_);
  auto column = [&](unsigned c) {
    std::vector<wxString> values;
    for (unsigned row = 0; row < model->GetCount(); ++row) values.push_back(model->Text(row, c));
    return values;
  };
  // Rows whose texts sort otherwise than their values.
  PublicListViewCopy copy;
  copy.Append(Row("beta", "", "", "", "0:10:0", "2.00GB", 2147483648ull));
  copy.Append(Row("Alpha", "", "", "", "0:2:55", "900KB", 921600));
  copy.Append(Row("delta", "", "", "", "1:0:0", "12.5MB", 13107200));
  copy.Append(Row("Gamma", "", "", "", "0:1:0", "1.00MB", 1048576));
  app().tool_bar_->FillPublicListViewAfterSearch(app().public_list_, copy, "");
  const struct {
    const char* what;
    unsigned column;
    std::vector<wxString> ascending;
  } cases[] = {
      {"titles, ignoring case", 2, {"Alpha", "beta", "delta", "Gamma"}},
      {"times by their length", 3, {"0:1:0", "0:2:55", "0:10:0", "1:0:0"}},
      {"sizes by their bytes", 4, {"900KB", "1.00MB", "12.5MB", "2.00GB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClickHeader(c.column);
    EXPECT_EQ(column(c.column), c.ascending);
    ClickHeader(c.column);  // reversed
    EXPECT_EQ(column(c.column), std::vector<wxString>(c.ascending.rbegin(), c.ascending.rend()));
  }

  // A search keeps the chosen order.
  ClickHeader(2);
  Search("o");
  std::vector<wxString> titles = Titles();
  EXPECT_GT(titles.size(), 1u);
  EXPECT_TRUE(
      std::is_sorted(titles.begin(), titles.end(),
                     [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; }));
  // The type column's header sorts nothing; the check column's still ticks.
  const std::vector<wxString> before = Titles();
  ClickHeader(1);
  EXPECT_EQ(Titles(), before);
  // Opening the category again shows its own order.
  Search("");
  SelectTreeItem(app().navigation_tree_->GetRootItem());
  SelectTreeItem(TreeItem("Music ("));
  EXPECT_EQ(Titles(), category_order_);
  EXPECT_FALSE(app().public_list_->GetColumn(2)->IsSortKey());
}
