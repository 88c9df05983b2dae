// A device without a cable: File -> Open Device Folder... (its folder
// chooser answered through the modal-dialog hook, as a user's pick leaves
// it) and the sample device behind the no-device view's link.
#include <korv_device/device_folders.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dirdlg.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "base/kt_app_path.h"
#include "temp_dir.h"
#include "window/command_id.h"
#include "window/no_device_view.h"
#include "window/right_pane.h"
#include "window/tool_bar.h"
#include "window_fixture.h"
#include "workers/app_data.h"

namespace {

class DeviceFolderTest : public WindowTest {
 protected:
  // Opens File -> Open Device Folder..., picks folder in the chooser (or
  // cancels it when folder is empty) and waits for what follows.
  void OpenDeviceFolder(const std::string& folder) {
    recorder_.set_answerer([folder](wxDialog* dialog) -> int {
      auto* chooser = dynamic_cast<wxDirDialog*>(dialog);
      if (!chooser) return wxID_OK;  // a message box
      if (folder.empty()) return wxID_CANCEL;
      chooser->wxDirDialogBase::SetPath(wxString::FromUTF8(folder));
      return wxID_OK;
    });
    wxCommandEvent open(wxEVT_MENU, kOpenDeviceFolderId);
    app().tool_bar_->ProcessWindowEvent(open);
    PumpFor(100);
    ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
  }

  static wxString ChosenLabel() {
    const int chosen = app().device_chooser_->GetSelection();
    return chosen < 0 ? wxString() : app().device_chooser_->GetString(chosen);
  }

  static std::string ConfigText() { return ReadFile(korv::DeviceFolders::ConfigFile()); }
};

const wxString kIpodName = wxString::FromUTF8("Anna’s iPod");
const wxString kPhoneName = wxString::FromUTF8("Anna’s iPhone");

}  // namespace

TEST_F(DeviceFolderTest, AChosenDeviceFolderIsListedForGoodDetectedAndChosen) {
  // A name with spaces and letters beyond ASCII, beside a device already
  // listed whose name sorts first.
  const std::string ipod = FixtureDevice("Anna's iPod ♫ copy", "--layout ipod");
  WriteDeviceConfig({FixtureDevice("phone", "--layout ios")});
  std::string config = "# the family's phones\n" + ConfigText();
  WriteFile(korv::DeviceFolders::ConfigFile(), config);

  OpenDeviceFolder(ipod);
  EXPECT_EQ(recorder_.shown().size(), 1u);  // the chooser alone
  EXPECT_EQ(ChooserLabels(), (std::vector<wxString>{kPhoneName, kIpodName}));
  EXPECT_EQ(ChosenLabel(), kIpodName);
  EXPECT_EQ(app().navigation_tree_->GetItemText(app().navigation_tree_->GetRootItem()), kIpodName);
  EXPECT_TRUE(app().right_pane_->KTIsShown(kDeviceInfoView));
  config = ConfigText();
  EXPECT_EQ(config.find("# the family's phones\n"), 0u) << config;
  EXPECT_NE(config.find("scan-mounts=false"), std::string::npos) << config;
  EXPECT_NE(config.find(ipod), std::string::npos) << config;

  // Opened again: listed once, chosen again.
  app().device_chooser_->SetSelection(0);
  OpenDeviceFolder(ipod);
  EXPECT_EQ(ConfigText(), config);
  EXPECT_EQ(ChooserLabels().size(), 2u);
  EXPECT_EQ(ChosenLabel(), kIpodName);
}

TEST_F(DeviceFolderTest, AFolderThatIsNoDeviceIsExplainedAndLeftOut) {
  Detect();
  TempDir plain;
  MakeDirs(plain.Sub("DCIM/100APPLE"));  // a camera's card
  const std::string config = ConfigText();
  OpenDeviceFolder(plain.path());
  ASSERT_EQ(recorder_.shown().size(), 2u);
  const wxString message = recorder_.shown()[1].message;
  EXPECT_EQ(recorder_.shown()[1].title, "Open Device Folder");
  for (const char* looked_for :
       {"is not a device folder", "iPod_Control", "iTunes_Control", "DCIM beside PhotoData"}) {
    EXPECT_TRUE(message.Contains(looked_for)) << message;
  }
  EXPECT_TRUE(message.Contains(wxString::FromUTF8(plain.path()))) << message;
  EXPECT_EQ(ConfigText(), config);
  EXPECT_TRUE(ChooserLabels().empty());

  // Cancelled: nothing at all.
  DialogRecorder cancelled;
  recorder_.set_answerer(nullptr);
  OpenDeviceFolder("");
  EXPECT_EQ(ConfigText(), config);
}

TEST_F(DeviceFolderTest, AConfigurationThatCannotBeSavedIsReported) {
  Detect();
  const std::string ipod = FixtureDevice("ipod", "--layout ipod");
  // The configuration's folder would have to be made inside a file.
  TempDir dir;
  WriteFile(dir.Sub("file"), "");
  const std::string home = getenv("XDG_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", dir.Sub("file/config").c_str(), 1);
  OpenDeviceFolder(ipod);
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  ASSERT_EQ(recorder_.shown().size(), 2u);
  const wxString message = recorder_.shown()[1].message;
  EXPECT_TRUE(message.Contains("could not be added to the device list")) << message;
  EXPECT_TRUE(message.Contains(wxString::FromUTF8(dir.Sub("file/config")))) << message;
  EXPECT_TRUE(ChooserLabels().empty());
}

// The hint is wrapped again at each new width of the view, the 4-pixel
// steps of a resize included, and never runs past the view's right edge.
TEST_F(DeviceFolderTest, TheNoDeviceViewsHintIsWrappedToEachWidth) {
  Detect();
  ASSERT_TRUE(app().right_pane_->KTIsShown(kNoDeviceView));
  NoDeviceView* view = app().no_device_view_;
  wxStaticText* hint = nullptr;
  for (wxWindow* child : view->GetChildren()) {
    auto* text = dynamic_cast<wxStaticText*>(child);
    if (text && text->GetLabel().Contains("usbmuxd")) hint = text;
  }
  ASSERT_NE(hint, nullptr);
  const int height = view->GetClientSize().y;
  int lines_before = 0;
  for (int width : {600, 596, 592, 420, 424}) {
    SCOPED_TRACE(width);
    view->SetSize(width, height);
    ASSERT_TRUE(PumpUntil([&] { return view->GetClientSize().x == width; }));
    PumpFor(20);
    // As wide as GTK lays out its longest line.
    EXPECT_LE(hint->GetPosition().x + hint->GetBestSize().x, width) << hint->GetLabel();
    const int lines = static_cast<int>(hint->GetLabel().Freq('\n')) + 1;
    if (width == 420) {
      EXPECT_GT(lines, lines_before) << "narrower, yet no more lines";
    }
    lines_before = lines;
  }
}

// The link is clicked where it shows. With the sample installed it opens as
// one, named so; a build without it says where it is missing.
TEST_F(DeviceFolderTest, TheNoDeviceViewsLinkOpensTheSampleForThisRun) {
  Detect();
  ASSERT_TRUE(app().right_pane_->KTIsShown(kNoDeviceView));
  auto* link = dynamic_cast<wxHyperlinkCtrl*>(
      wxWindow::FindWindowByName("sampleLink", app().no_device_view_));
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->GetLabel(), "Try the sample device");
  const std::string config = ConfigText();
  wxUIActionSimulator mouse;
  mouse.MouseMove(link->GetScreenRect().GetLeftTop() + wxPoint(10, link->GetSize().y / 2));
  PumpFor(50);
  mouse.MouseClick();
  PumpFor(100);
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));

  const wxString sample = KTAppPath::GetSampleDeviceDir();
  if (!wxDirExists(sample)) {
    ASSERT_EQ(recorder_.shown().size(), 1u);
    EXPECT_EQ(recorder_.shown()[0].title, "Try the Sample Device");
    EXPECT_TRUE(recorder_.shown()[0].message.Contains("The sample device is missing"));
    EXPECT_TRUE(recorder_.shown()[0].message.Contains(sample));
    return;
  }
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_EQ(ChooserLabels(), std::vector<wxString>{"Tabferro Sample iPhone"});
  EXPECT_EQ(app().navigation_tree_->GetItemText(app().navigation_tree_->GetRootItem()),
            "Tabferro Sample iPhone");
  EXPECT_TRUE(app().right_pane_->KTIsShown(kDeviceInfoView));
  EXPECT_EQ(ConfigText(), config);  // not kept for the next start

  // A device found later is chosen before the sample, though its name
  // sorts after it.
  WriteDeviceConfig({}, "[simulated zed]\ninit-result=ready\nname=Zed\nfolder=" +
                            FixtureDevice("phone", "--layout ios") + "\n");
  Detect();
  EXPECT_EQ(ChooserLabels(), (std::vector<wxString>{"Tabferro Sample iPhone", "Zed"}));
  EXPECT_EQ(ChosenLabel(), "Zed");
  EXPECT_TRUE(app().tool_bar_->file_menu->IsChecked(kTrySampleDeviceId));

  // Unticking the menu's item leaves it.
  WriteDeviceConfig({});
  wxCommandEvent leave(wxEVT_MENU, kTrySampleDeviceId);
  leave.SetInt(0);
  app().tool_bar_->ProcessWindowEvent(leave);
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
  EXPECT_TRUE(ChooserLabels().empty());
  EXPECT_TRUE(app().right_pane_->KTIsShown(kNoDeviceView));
  EXPECT_FALSE(app().tool_bar_->file_menu->IsChecked(kTrySampleDeviceId));
}
