#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/kt_app_path.h"
#include "base/kt_string_helper.h"
#include "base/my_event.h"
#include "settings/domain_language.h"
#include "temp_dir.h"
#include "window/base/kt_button.h"
#include "window/base/kt_title_bar.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window/window_registry.h"
#include "window_fixture.h"

namespace {

struct LanguageCase {
  const char* item;     // the Language menu's item, never translated
  int code;             // what the language file holds, as earlier versions wrote it
  const char* menu;     // the File menu's label, its mnemonic mark left out
  const char* refresh;  // the left pane's refresh button
  const char* failed;   // the update check's failure
};

const LanguageCase kLanguages[] = {
    {"中文简体", 46, "文件(F)", "刷新", "检查更新失败！请检查网络是否可用。"},
    {"中文繁体", 47, "檔案(F)", "重新整理", "檢查更新失敗！請檢查網路是否可用。"},
    {"Deutsch", 89, "Datei", "Aktualisieren",
     "Aktualisierung fehlgeschlagen! Bitte prüfen Sie, ob das Netzwerk verfügbar ist."},
    {"Français", 80, "Fichier", "Actualiser",
     "La mise à jour a échoué ! Vérifiez que le réseau est disponible."},
    {"Italiano", 110, "File", "Aggiorna",
     "Aggiornamento non riuscito! Controlla che la rete sia disponibile."},
    {"日本語", 112, "ファイル(F)", "更新",
     "アップデートの確認に失敗しました。ネットワークに接続できるか確認してください。"},
    {"English", 58, "File", "Refresh", "Update failed!Please check if the network is available."},
};

const char* AccessibleName(wxWindow* window) {
  const char* name = atk_object_get_name(gtk_widget_get_accessible(window->GetHandle()));
  return name ? name : "";
}

std::string LanguageFile() { return ReadFile(KTAppPath::GetLanguageFilePath().utf8_string()); }

void ForEachDescendant(wxWindow* window, const std::function<void(wxWindow*)>& visit) {
  for (wxWindow* child : window->GetChildren()) {
    visit(child);
    ForEachDescendant(child, visit);
  }
}

bool ToolBarShows(const wxString& label) {
  bool found = false;
  ForEachDescendant(wxGetApp().tool_bar_, [&](wxWindow* w) { found |= w->GetLabel() == label; });
  return found;
}

// The longest a duration and a size are written: a book of almost eleven
// hours, a file a byte short of a gigabyte.
const std::string kLongestDuration = KTStringHelper::TimeText((10 * 3600 + 59 * 60 + 59) * 1000ULL);
const std::string kLongestSize = KTStringHelper::CapacityText((1ULL << 30) - 1);

// A list's column shows its header whole with a sort arrow beside it, and
// the value whole, as GTK measures the header's button and the cell.
void ExpectColumnHolds(wxDataViewCtrl* list, unsigned index, const std::string& value) {
  SCOPED_TRACE(list->GetColumn(index)->GetTitle().utf8_string());
  GtkTreeViewColumn* column = GTK_TREE_VIEW_COLUMN(list->GetColumn(index)->GetGtkHandle());
  const int width = gtk_tree_view_column_get_fixed_width(column);
  const gboolean had_arrow = gtk_tree_view_column_get_sort_indicator(column);
  gtk_tree_view_column_set_sort_indicator(column, TRUE);
  int minimum = 0;
  int natural = 0;
  gtk_widget_get_preferred_width(gtk_tree_view_column_get_button(column), &minimum, &natural);
  gtk_tree_view_column_set_sort_indicator(column, had_arrow);
  EXPECT_LE(natural, width) << "the header";
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(column));
  ASSERT_NE(cells, nullptr);
  GtkCellRenderer* cell = GTK_CELL_RENDERER(cells->data);
  g_list_free(cells);
  g_object_set(cell, "text", value.c_str(), nullptr);
  gtk_cell_renderer_get_preferred_width(cell, list->GtkGetTreeView(), &minimum, &natural);
  EXPECT_LE(natural, width) << value;
}

class LanguageSwitchTest : public WindowTest {
 protected:
  void TearDown() override { app().frame_->SelectLanguage(DomainLanguage::kDefaultCode); }

  // Chooses the Language menu's item of that label, as a click on it does;
  // false when the menu has no such item.
  static bool Choose(const char* item) {
    const int id = app().tool_bar_->language_menu->FindItem(wxString::FromUTF8(item));
    if (id == wxNOT_FOUND) return false;
    wxCommandEvent click(wxEVT_MENU, id);
    app().tool_bar_->ProcessWindowEvent(click);
    return true;
  }

  // The labels of the Language menu's ticked items.
  static std::vector<wxString> Ticked() {
    std::vector<wxString> ticked;
    for (const wxMenuItem* item : app().tool_bar_->language_menu->GetMenuItems()) {
      if (item->IsChecked()) ticked.push_back(item->GetItemLabelText());
    }
    return ticked;
  }
};

}  // namespace

TEST_F(LanguageSwitchTest, TheMenuOffersTheSevenLanguages) {
  std::vector<wxString> offered;
  for (const wxMenuItem* item : app().tool_bar_->language_menu->GetMenuItems()) {
    offered.push_back(item->GetItemLabelText());
  }
  std::vector<wxString> expected;
  for (const LanguageCase& language : kLanguages) {
    expected.push_back(wxString::FromUTF8(language.item));
  }
  std::sort(offered.begin(), offered.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(offered, expected);
}

TEST_F(LanguageSwitchTest, EachLanguageRelabelsAtOnceAndHoldsAtTheNextStart) {
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(language.item);
    // The first window the switch replaces sees the new code already saved.
    // Shared with the handlers: a window that outlives this case may still
    // be destroyed later, by another test's rebuild.
    auto seen = std::make_shared<std::vector<std::string>>();
    ForEachDescendant(app().tool_bar_, [&](wxWindow* w) {
      w->Bind(wxEVT_DESTROY, [seen](wxWindowDestroyEvent& event) {
        if (seen->empty()) seen->push_back(LanguageFile());
        event.Skip();
      });
    });
    const std::vector<std::string>& file_at_first_change = *seen;
    ASSERT_TRUE(Choose(language.item));
    // The Refresh button is an icon that says its word as a tooltip.
    ASSERT_TRUE(PumpUntil([&] {
      return app().refresh_button_->GetToolTipText() == wxString::FromUTF8(language.refresh);
    })) << app().refresh_button_->GetToolTipText();
    ASSERT_EQ(file_at_first_change.size(), 1u);
    EXPECT_EQ(file_at_first_change[0], std::to_string(language.code));
    EXPECT_TRUE(ToolBarShows(wxString::FromUTF8(language.menu)));
    // At the window's minimum width the strip, between the frame's two
    // borders, still holds all it shows, the search field at its end
    // included.
    const int strip_at_minimum =
        app().frame_->GetMinSize().x - 2 * app().tool_bar_->GetPosition().x;
    EXPECT_LE(app().tool_bar_->GetSizer()->CalcMin().x, strip_at_minimum);
    // The lists' columns of figures show their header and their longest
    // value whole.
    const WindowRegistry& windows = WindowRegistry::Get();
    ExpectColumnHolds(windows.public_list_, 3, kLongestDuration);
    for (wxDataViewCtrl* list :
         {windows.public_list_, windows.camera_roll_list_view_, windows.photo_list_view_}) {
      ExpectColumnHolds(list, 4, kLongestSize);
    }
    // Screen readers get the new word too: the button's name and the close
    // box's.
    EXPECT_STREQ(AccessibleName(app().refresh_button_), language.refresh);
    EXPECT_EQ(wxString::FromUTF8(AccessibleName(app().title_bar_->button(KTTitleBar::kCloseId))),
              wxGetTranslation("Close"));
    EXPECT_EQ(Ticked(), std::vector<wxString>{wxString::FromUTF8(language.item)});

    wxCommandEvent* failed = new wxCommandEvent(wxEVT_CHECK_FOR_UPDATE, 0);
    app().frame_->GetEventHandler()->QueueEvent(failed);
    const size_t before = recorder_.shown().size();
    ASSERT_TRUE(PumpUntil([&] { return recorder_.shown().size() > before; }));
    EXPECT_EQ(recorder_.shown().back().message, wxString::FromUTF8(language.failed));

    // A start reads the file and installs what it holds.
    app().frame_->SelectLanguage(DomainLanguage::kDefaultCode);
    app().frame_->SelectLanguage(DomainLanguage::GetDefaultLanguage());
    EXPECT_EQ(wxGetTranslation("Refresh"), wxString::FromUTF8(language.refresh));
  }
}

TEST_F(LanguageSwitchTest, ACodeOutsideTheTableStartsQuietlyInEnglish) {
  WriteFile(KTAppPath::GetLanguageFilePath().utf8_string(), "60");
  const int code = DomainLanguage::GetDefaultLanguage();
  EXPECT_EQ(code, 60);
  app().frame_->SelectLanguage(code);
  PumpFor(50);
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_EQ(wxGetTranslation("Refresh"), "Refresh");
  // The menus built for that start check no language.
  ToolBar* strip = app().tool_bar_;
  const int previous = strip->current_language;
  strip->current_language = code;
  strip->ChangeLanguage();
  for (const wxMenuItem* item : strip->language_menu->GetMenuItems()) {
    EXPECT_FALSE(item->IsChecked()) << item->GetItemLabelText();
  }
  strip->current_language = previous;
  strip->ChangeLanguage();
  DomainLanguage::SetDefaultLanguage(DomainLanguage::kDefaultCode);
}
