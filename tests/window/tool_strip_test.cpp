// The tool strip's menus: the tree of every menu, what detection disables,
// the language items and the main window's shortcuts.
#include <wx/menu.h>
#include <wx/srchctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <set>

#include "app/transfer_app.h"
#include "base/my_event.h"
#include "window/about_dialog.h"
#include "window/base/kt_menu_bar.h"
#include "window/base/kt_menu_button.h"
#include "window/option_dialog.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

// One line per item: "id label", "-" for a separator, sub-menu items
// indented under "> label"; check items end with " (check)".
std::vector<wxString> Tree(wxMenu* menu, const wxString& indent = "") {
  std::vector<wxString> lines;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) {
      lines.push_back(indent + "-");
    } else if (item->IsSubMenu()) {
      lines.push_back(indent + "> " + item->GetItemLabelText());
      for (const wxString& line : Tree(item->GetSubMenu(), indent + "  ")) lines.push_back(line);
    } else {
      lines.push_back(indent + wxString::Format("%d ", item->GetId()) + item->GetItemLabelText() +
                      (item->IsCheck() ? " (check)" : ""));
    }
  }
  return lines;
}

std::vector<int> DisabledIds(wxMenu* menu) {
  std::vector<int> ids;
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSubMenu()) {
      for (int id : DisabledIds(item->GetSubMenu())) ids.push_back(id);
    } else if (!item->IsSeparator() && !item->IsEnabled()) {
      ids.push_back(item->GetId());
    }
  }
  return ids;
}

std::vector<wxString> Utf8(std::initializer_list<const char*> lines) {
  std::vector<wxString> result;
  for (const char* line : lines) result.push_back(wxString::FromUTF8(line));
  return result;
}

class ToolStripTest : public WindowTest {
 protected:
  static ToolBar* strip() { return app().tool_bar_; }
};

}  // namespace

TEST_F(ToolStripTest, TheFourMenusHoldEveryItemInOrder) {
  const std::vector<wxString> file = Utf8({"5100 Export All Music",
                                           "5101 Export All Movies",
                                           "5102 Export All TV Shows",
                                           "5103 Export All Podcasts",
                                           "5104 Export All Audiobooks",
                                           "5105 Export All Books",
                                           "5107 Export All Ringtones",
                                           "5108 Export All Playlists",
                                           "5110 Export All Voice Memos",
                                           "5111 Export All Camera Roll",
                                           "5112 Export All Photos",
                                           "-",
                                           "> Open Export Folder",
                                           "  5114 Music Folder",
                                           "  5115 Movies Folder",
                                           "  5116 TV Shows Folder",
                                           "  5117 Podcasts Folder",
                                           "  5118 Audiobooks Folder",
                                           "  5119 Books Folder",
                                           "  5120 Ringtones Folder",
                                           "  5121 Playlists Folder",
                                           "  5122 Voice Memos Folder",
                                           "  5123 Camera Roll Folder",
                                           "  5124 Photos Folder",
                                           "-",
                                           "5138 Open Device Folder...",
                                           "5139 Try the Sample Device (check)",
                                           "-",
                                           "5006 Quit"});
  const std::vector<wxString> edit = Utf8(
      {"5126 Export Checked", "-", "5127 Check All", "5128 Inverse Checked", "5129 Clear Checked"});
  const std::vector<wxString> advanced =
      Utf8({"5131 Options", "> Language", "  46 中文简体 (check)", "  47 中文繁体 (check)",
            "  89 Deutsch (check)", "  58 English (check)", "  80 Français (check)",
            "  110 Italiano (check)", "  112 日本語 (check)"});
  const std::vector<wxString> help = Utf8(
      {"5133 Help", "-", "5136 Support Center", "-", "5137 Check for Update", "-", "5014 About"});
  const struct {
    int id;
    const char* title;
    wxMenu* menu;
    const std::vector<wxString>& tree;
  } menus[] = {
      {235, "File", strip()->file_menu, file},
      {5125, "Edit", strip()->edit_menu, edit},
      {5130, "Advanced", strip()->advanced_menu, advanced},
      {5132, "Help", strip()->help_menu, help},
  };
  const std::vector<KtMenuButton*> buttons = strip()->menu_bar->buttons();
  ASSERT_EQ(buttons.size(), 4u);
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->GetId(), menus[i].id);
    EXPECT_EQ(buttons[i]->GetLabel(), menus[i].title);
    EXPECT_EQ(buttons[i]->menu(), menus[i].menu);
    EXPECT_EQ(Tree(menus[i].menu), menus[i].tree) << menus[i].title;
    // Titles sit side by side from the bar's left edge.
    EXPECT_EQ(buttons[i]->GetPosition().x,
              i == 0 ? 0 : buttons[i - 1]->GetPosition().x + buttons[i - 1]->GetSize().x);
  }
  EXPECT_EQ(app().edit_menu_, strip()->edit_menu);
  // The language of this run (English) is the checked one.
  EXPECT_TRUE(strip()->language_menu->IsChecked(58));
}

TEST_F(ToolStripTest, DetectionDisablesExactlyTheCommandsThatNeedTheDevice) {
  strip()->KTEnableAllMenuItem(false);
  std::vector<int> disabled;
  for (wxMenu* menu :
       {strip()->file_menu, strip()->edit_menu, strip()->advanced_menu, strip()->help_menu}) {
    for (int id : DisabledIds(menu)) disabled.push_back(id);
  }
  strip()->KTEnableAllMenuItem(true);
  // Opening a device folder or the sample starts a detection: not during one.
  const std::vector<int> expected = {5100, 5101, 5102, 5103, 5104, 5105, 5107, 5108, 5110, 5111,
                                     5112, 5006, 5126, 5127, 5128, 5129, 5131, 46,   47,   89,
                                     58,   80,   110,  112,  5137, 5014, 5138, 5139};
  EXPECT_EQ(std::multiset<int>(disabled.begin(), disabled.end()),
            std::multiset<int>(expected.begin(), expected.end()));
  for (wxMenu* menu :
       {strip()->file_menu, strip()->edit_menu, strip()->advanced_menu, strip()->help_menu}) {
    EXPECT_TRUE(DisabledIds(menu).empty());
  }
}

TEST_F(ToolStripTest, ALanguageItemQueuesTheChoiceToTheMainWindowAndChecksIt) {
  struct Recorder : wxEvtHandler {
    void OnSelect(wxCommandEvent& event) { chosen.push_back(event.GetInt()); }
    std::vector<int> chosen;
  } recorder;
  const wxEventTypeTag<wxCommandEvent> select(wxEVT_SELECT_LANGUAGE);
  app().frame_->Bind(select, &Recorder::OnSelect, &recorder);
  wxCommandEvent german(wxEVT_MENU, 89);
  strip()->ProcessWindowEvent(german);
  EXPECT_TRUE(recorder.chosen.empty());  // queued, not sent at once
  PumpUntil([&] { return !recorder.chosen.empty(); }, 2000);
  app().frame_->Unbind(select, &Recorder::OnSelect, &recorder);
  const std::vector<int> chosen = recorder.chosen;
  EXPECT_EQ(chosen, std::vector<int>{89});
  EXPECT_EQ(strip()->current_language, 89);
  // The rebuilt menus check the new language; its name is never translated.
  strip()->ChangeLanguage();
  EXPECT_TRUE(strip()->language_menu->IsChecked(89));
  EXPECT_EQ(strip()->language_menu->FindItem(89)->GetItemLabelText(), "Deutsch");
  strip()->current_language = 58;
  strip()->ChangeLanguage();
}

TEST_F(ToolStripTest, OptionsAndAboutOpenTheirDialogs) {
  const struct {
    int id;
    std::function<bool(wxDialog*)> is_expected;
  } commands[] = {
      {5131, [](wxDialog* d) { return dynamic_cast<OptionDialog*>(d) != nullptr; }},
      {5014, [](wxDialog* d) { return dynamic_cast<AboutDialog*>(d) != nullptr; }},
  };
  for (const auto& command : commands) {
    wxDialog* opened = nullptr;
    recorder_.set_answerer([&](wxDialog* dialog) {
      opened = dialog;
      EXPECT_TRUE(command.is_expected(dialog)) << command.id;
      return wxID_CANCEL;
    });
    wxCommandEvent menu(wxEVT_MENU, command.id);
    strip()->ProcessWindowEvent(menu);
    EXPECT_NE(opened, nullptr) << command.id;
  }
  recorder_.set_answerer(nullptr);
}

TEST_F(ToolStripTest, CtrlFInTheMainWindowMovesToTheSearchField) {
  app().frame_->Raise();
  app().navigation_tree_->SetFocus();
  PumpFor(100);
  wxUIActionSimulator keys;
  keys.Char('f', wxMOD_CONTROL);
  PumpUntil(
      [] {
        return wxWindow::FindFocus() &&
               (wxWindow::FindFocus() == strip()->search_ctrl ||
                wxWindow::FindFocus()->GetParent() == strip()->search_ctrl);
      },
      3000);
  wxWindow* focus = wxWindow::FindFocus();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(focus == strip()->search_ctrl || focus->GetParent() == strip()->search_ctrl);
}
