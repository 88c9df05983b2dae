#include "window/option_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <map>

#include "base/kt_app_path.h"
#include "settings/option_data.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace {

const int kConvertHeicCheck = 503;
const int kMoviesFolderButton = 505;
const int kCancelButton = 515;
const int kOkButton = 516;

class OptionDialogTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    OptionData::SetOptionConfigDefault();
    OptionData::data_.show_select_folder = false;
    // Backslashes are ordinary characters of a file name here.
    OptionData::data_.music_path = folders_.Sub("Songs\\2024 ♫");
    OptionData::SaveOptionConfigToFile();
    saved_ = ReadFile(OptionsFile());
    before_ = OptionData::data_;
  }

  static std::string OptionsFile() { return KTAppPath::GetOptionsFilePath().utf8_string(); }

  // Shows the dialog for real and runs act while it is on screen; a
  // directory chooser it opens is answered with chosen_ (or Cancel).
  void WithDialog(const std::function<void(OptionDialog*)>& act) {
    recorder_.set_answerer([this, act](wxDialog* dialog) -> int {
      if (auto* options = dynamic_cast<OptionDialog*>(dialog)) {
        options->CallAfter([options, act] { act(options); });
        return wxID_NONE;  // shown
      }
      auto* chooser = dynamic_cast<wxDirDialog*>(dialog);
      EXPECT_NE(chooser, nullptr);
      if (chooser) ++choosers_opened_;
      if (!chooser || chosen_.empty()) return wxID_CANCEL;
      // What the user's pick leaves behind in the chooser.
      chooser->wxDirDialogBase::SetPath(chosen_);
      return wxID_OK;
    });
    OptionDialog::ShowOptions();
  }

  static std::vector<wxTextCtrl*> Fields(wxDialog* dialog) {
    std::vector<wxTextCtrl*> fields;
    for (wxWindow* child : dialog->GetChildren()) {
      // The folders' fields; the layout's template is typed.
      auto* field = dynamic_cast<wxTextCtrl*>(child);
      if (field && field->GetName() != "layout") fields.push_back(field);
    }
    return fields;
  }

  TempDir folders_;
  std::string saved_;
  OptionConfig before_;
  wxString chosen_;
  int choosers_opened_ = 0;
};

void ExpectSameOptions(const OptionConfig& a, const OptionConfig& b) {
  EXPECT_EQ(a.show_select_folder, b.show_select_folder);
  EXPECT_EQ(a.show_finished, b.show_finished);
  EXPECT_EQ(a.skip_existing, b.skip_existing);
  EXPECT_EQ(a.verify_copies, b.verify_copies);
  EXPECT_EQ(a.convert_heic, b.convert_heic);
  EXPECT_EQ(a.music_path, b.music_path);
  EXPECT_EQ(a.movie_path, b.movie_path);
  EXPECT_EQ(a.photo_path, b.photo_path);
}

}  // namespace

TEST_F(OptionDialogTest, OkWithoutChangesWritesTheSameFileAndKeepsBackslashes) {
  RemoveTree(OptionsFile());
  wxString shown_music;
  bool ticks[3] = {true, false, true};
  WithDialog([&](OptionDialog* dialog) {
    shown_music = Fields(dialog)[0]->GetValue();
    ticks[0] = static_cast<wxCheckBox*>(dialog->FindWindow(501))->GetValue();
    ticks[1] = static_cast<wxCheckBox*>(dialog->FindWindow(502))->GetValue();
    ticks[2] = static_cast<wxCheckBox*>(dialog->FindWindow(kConvertHeicCheck))->GetValue();
    ClickButton(dialog, kOkButton);
  });
  EXPECT_EQ(shown_music, before_.music_path);
  EXPECT_FALSE(ticks[0]);
  EXPECT_TRUE(ticks[1]);
  EXPECT_FALSE(ticks[2]);  // off until asked for
  EXPECT_EQ(ReadFile(OptionsFile()), saved_);
  ExpectSameOptions(OptionData::data_, before_);
}

TEST_F(OptionDialogTest, APickedFolderCountsOnlyWithOk) {
  chosen_ = folders_.Sub("Picked \\ Movies");
  for (const int closing : {kCancelButton, kOkButton}) {
    SCOPED_TRACE(closing == kOkButton ? "OK" : "Cancel");
    wxString shown;
    WithDialog([&](OptionDialog* dialog) {
      ClickButton(dialog, kMoviesFolderButton);
      shown = Fields(dialog)[1]->GetValue();
      static_cast<wxCheckBox*>(dialog->FindWindow(kConvertHeicCheck))->SetValue(true);
      ClickButton(dialog, closing);
    });
    EXPECT_EQ(shown, chosen_);
    if (closing == kCancelButton) {
      ExpectSameOptions(OptionData::data_, before_);
      EXPECT_EQ(ReadFile(OptionsFile()), saved_);
    } else {
      EXPECT_EQ(OptionData::data_.movie_path, chosen_);
      EXPECT_EQ(OptionData::data_.music_path, before_.music_path);
      EXPECT_TRUE(OptionData::data_.convert_heic);
      OptionData::data_.convert_heic = false;
      OptionData::FillOptionConfigFromFile();
      EXPECT_EQ(OptionData::data_.movie_path, chosen_);
      EXPECT_TRUE(OptionData::data_.convert_heic);
    }
  }
}

TEST_F(OptionDialogTest, AChooserLeftByCancelKeepsTheField) {
  wxString shown;
  WithDialog([&](OptionDialog* dialog) {
    ClickButton(dialog, kMoviesFolderButton);
    shown = Fields(dialog)[1]->GetValue();
    ClickButton(dialog, kCancelButton);
  });
  EXPECT_EQ(choosers_opened_, 1);
  EXPECT_EQ(shown, before_.movie_path);
}

TEST_F(OptionDialogTest, TheElevenFoldersCannotBeTyped) {
  std::vector<wxTextCtrl*> fields;
  std::vector<bool> editable;
  bool typed_into = false;
  WithDialog([&](OptionDialog* dialog) {
    fields = Fields(dialog);
    for (wxTextCtrl* field : fields) editable.push_back(field->IsEditable());
    // Keys typed into a field leave it as it was.
    fields[0]->SetFocus();
    PumpFor(100);
    typed_into = wxWindow::FindFocus() == fields[0];
    wxUIActionSimulator keyboard;
    keyboard.Text("xy");
    keyboard.Char(WXK_BACK);
    PumpFor(200);
    EXPECT_EQ(fields[0]->GetValue(), before_.music_path);
    ClickButton(dialog, kOkButton);
  });
  EXPECT_EQ(fields.size(), 11u);
  EXPECT_EQ(editable, std::vector<bool>(11, false));
  EXPECT_TRUE(typed_into) << "the keys never reached the field";
  ExpectSameOptions(OptionData::data_, before_);
}

TEST_F(OptionDialogTest, TheExportSwitchesShowTheOptionsAndOkSavesThem) {
  OptionData::data_.verify_copies = true;
  OptionData::SaveOptionConfigToFile();
  std::map<wxString, bool> shown;
  WithDialog([&](OptionDialog* dialog) {
    for (wxWindow* child : dialog->GetChildren()) {
      auto* check = dynamic_cast<wxCheckBox*>(child);
      if (!check) continue;
      shown[check->GetLabel()] = check->GetValue();
      if (check->GetLabel() == "Skip files already exported") check->SetValue(true);
      if (check->GetLabel() == "Verify copied files") check->SetValue(false);
    }
    ClickButton(dialog, kOkButton);
  });
  EXPECT_EQ(shown["Skip files already exported"], false);
  EXPECT_EQ(shown["Verify copied files"], true);
  EXPECT_EQ(shown["Convert HEIC pictures to JPEG"], false);
  EXPECT_EQ(shown["Write the library's tags into exported songs"], false);
  EXPECT_EQ(shown.size(), 6u);
  OptionData::data_ = OptionConfig();
  OptionData::FillOptionConfigFromFile();
  EXPECT_TRUE(OptionData::data_.skip_existing);
  EXPECT_FALSE(OptionData::data_.verify_copies);
}

TEST_F(OptionDialogTest, ChoosingAnAlbumLayoutTurnsOnTagsAndOkSavesBoth) {
  bool tags_before = true;
  bool tags_after = false;
  WithDialog([&](OptionDialog* dialog) {
    wxChoice* layout = nullptr;
    wxCheckBox* tags = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
      if (auto* choice = dynamic_cast<wxChoice*>(child)) layout = choice;
      auto* check = dynamic_cast<wxCheckBox*>(child);
      if (check && check->GetLabel() == "Write the library's tags into exported songs")
        tags = check;
    }
    EXPECT_TRUE(layout && tags);
    if (layout && tags) {
      EXPECT_EQ(layout->GetSelection(), 0);  // titles, as before
      tags_before = tags->GetValue();
      // As the pop-up list does when Album Artist / Album is picked.
      layout->SetSelection(1);
      wxCommandEvent picked(wxEVT_CHOICE, layout->GetId());
      picked.SetInt(1);
      picked.SetEventObject(layout);
      layout->GetEventHandler()->ProcessEvent(picked);
      tags_after = tags->GetValue();
    }
    ClickButton(dialog, kOkButton);
  });
  EXPECT_FALSE(tags_before);
  EXPECT_TRUE(tags_after);
  OptionData::data_ = OptionConfig();
  OptionData::FillOptionConfigFromFile();
  EXPECT_EQ(OptionData::data_.music_layout, "artist-album");
  EXPECT_TRUE(OptionData::data_.write_tags);
}
