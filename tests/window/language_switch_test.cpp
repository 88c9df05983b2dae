#include <wx/button.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include <memory>
#include <string>
#include <vector>

#include "app/my_event.h"
#include "common/kt_app_path.h"
#include "domain/domain_language.h"
#include "temp_dir.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

struct LanguageCase {
  int code;
  const char* menu;     // the File menu's label
  const char* refresh;  // the left pane's refresh button
  const char* failed;   // the update check's failure
};

const LanguageCase kLanguages[] = {
    {46, "文件", "刷新", "检查更新失败！请检查网络是否可用。"},
    {47, "檔案", "重新整理", "檢查更新失敗！請檢查網路是否可用。"},
    {89, "Datei", "Aktualisieren",
     "Aktualisierung fehlgeschlagen! Bitte prüfen Sie, ob das Netzwerk verfügbar ist."},
    {80, "Fichier", "Actualiser",
     "La mise à jour a échoué ! Vérifiez que le réseau est disponible."},
    {110, "File", "Aggiorna", "Aggiornamento non riuscito! Controlla che la rete sia disponibile."},
    {112, "ファイル", "更新",
     "アップデートの確認に失敗しました。ネットワークに接続できるか確認してください。"},
    {58, "File", "Refresh", "Update failed!Please check if the network is available."},
};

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

class LanguageSwitchTest : public WindowTest {
 protected:
  void TearDown() override { app().frame_->SelectLanguage(DomainLanguage::kDefaultCode); }

  // What the menu's language command queues to the frame.
  static void Choose(int code) {
    wxCommandEvent* event = new wxCommandEvent(wxEVT_SELECT_LANGUAGE, app().frame_->GetId());
    event->SetInt(code);
    app().frame_->GetEventHandler()->QueueEvent(event);
  }
};

}  // namespace

TEST_F(LanguageSwitchTest, EachLanguageRelabelsAtOnceAndHoldsAtTheNextStart) {
  for (const LanguageCase& language : kLanguages) {
    SCOPED_TRACE(language.code);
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
    Choose(language.code);
    // The Refresh button is an icon that says its word as a tooltip.
    ASSERT_TRUE(PumpUntil([&] {
      return app().refresh_button_->GetToolTipText() == wxString::FromUTF8(language.refresh);
    })) << app().refresh_button_->GetToolTipText();
    ASSERT_EQ(file_at_first_change.size(), 1u);
    EXPECT_EQ(file_at_first_change[0], std::to_string(language.code));
    EXPECT_TRUE(ToolBarShows(wxString::FromUTF8(language.menu)));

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

TEST_F(LanguageSwitchTest, TheCodesOfTheLanguageFileAreTheSevenLanguages) {
  const struct {
    int code;
    wxLanguage language;
  } codes[] = {
      {89, wxLANGUAGE_GERMAN},
      {58, wxLANGUAGE_ENGLISH},
      {80, wxLANGUAGE_FRENCH},
      {110, wxLANGUAGE_ITALIAN},
      {112, wxLANGUAGE_JAPANESE},
      {46, wxLANGUAGE_CHINESE_SIMPLIFIED},
      {47, wxLANGUAGE_CHINESE_TRADITIONAL},
  };
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(DomainLanguage::match_la_[i], codes[i].code);
    EXPECT_EQ(DomainLanguage::ToToolkitLanguage(codes[i].code), codes[i].language);
  }
}
