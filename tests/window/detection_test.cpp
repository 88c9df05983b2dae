#include <wx/button.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <set>

#include "base/kt_app_path.h"
#include "media/device_opener.h"
#include "standin_scoped_usbmuxd.h"
#include "temp_dir.h"
#include "window/device_info_view.h"
#include "window/left_pane.h"
#include "window/right_pane.h"
#include "window/status_bar.h"
#include "window_fixture.h"

namespace {

std::string Simulated(const std::string& name, const std::string& result,
                      const std::string& extra = "") {
  return "[simulated " + name + "]\ninit-result=" + result + "\n" + extra;
}

class DetectionTest : public WindowTest {};

}  // namespace

TEST_F(DetectionTest, NoDeviceLeavesTheChooserEmptyWithoutAMessage) {
  Detect();
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_TRUE(ChooserLabels().empty());
  EXPECT_TRUE(app().right_pane_->KTIsShown(0));
  EXPECT_FALSE(app().navigation_tree_->GetRootItem().IsOk());
  EXPECT_EQ(app().status_bar_->GetStatusText(), "");
}

TEST_F(DetectionTest, OneDeviceIsChosenAndItsInformationShown) {
  WriteDeviceConfig({FixtureDevice("phone", "--layout ios")});
  Detect();
  EXPECT_TRUE(recorder_.shown().empty());
  ASSERT_EQ(ChooserLabels(), std::vector<wxString>{wxString::FromUTF8("Anna’s iPhone")});
  EXPECT_EQ(app().device_chooser_->GetSelection(), 0);
  EXPECT_EQ(app().navigation_tree_->GetItemText(app().navigation_tree_->GetRootItem()),
            wxString::FromUTF8("Anna’s iPhone"));
  EXPECT_TRUE(app().right_pane_->KTIsShown(1));
  EXPECT_TRUE(app().refresh_button_->IsEnabled());
}

TEST_F(DetectionTest, DevicesAreOfferedInNameOrderAndTheFirstIsChosen) {
  const std::string phone = FixtureDevice("phone", "--layout ios");
  WriteDeviceConfig({FixtureDevice("ipod", "--layout ipod")},
                    Simulated("zed", "ready", "folder=" + phone + "\nname=Zed's iPad\n") +
                        Simulated("alpha", "ready", "folder=" + phone + "\nname=Alpha's iPad\n"));
  Detect();
  EXPECT_TRUE(recorder_.shown().empty());
  EXPECT_EQ(ChooserLabels(), (std::vector<wxString>{
                                 "Alpha's iPad", wxString::FromUTF8("Anna’s iPod"), "Zed's iPad"}));
  EXPECT_EQ(app().navigation_tree_->GetItemText(app().navigation_tree_->GetRootItem()),
            "Alpha's iPad");
  EXPECT_EQ(app().left_pane_->ChosenDevice()->name, "Alpha's iPad");
}

// Three "Anna's iPhone" show their models and the end of their identifiers
// (a type the table does not know as it is), and Refresh keeps the one
// chosen, which is not the one a fresh detection would choose.
TEST_F(DetectionTest, SameNamedDevicesAreToldApartAndRefreshKeepsTheChoice) {
  const std::string a = FixtureDevice("phone-a", "--preset empty");
  const std::string b = FixtureDevice("phone-b", "--preset empty --product-type iPhone15,2");
  const std::string c = FixtureDevice("phone-c", "--preset empty --product-type iPhone99,9");
  WriteDeviceConfig({a, b, c});
  Detect();
  const wxString anna = wxString::FromUTF8("Anna’s iPhone (");
  const wxString dots = wxString::FromUTF8(", …");
  const std::vector<wxString> labels = {anna + "iPhone 13 Pro" + dots + "ne-a)",
                                        anna + "iPhone 14 Pro" + dots + "ne-b)",
                                        anna + "iPhone99,9" + dots + "ne-c)"};
  ASSERT_EQ(ChooserLabels(), labels);
  EXPECT_EQ(app().device_chooser_->GetSelection(), 0);

  app().device_chooser_->SetSelection(1);
  wxCommandEvent choose(wxEVT_CHOICE, app().device_chooser_->GetId());
  choose.SetInt(1);
  choose.SetEventObject(app().device_chooser_);
  app().device_chooser_->ProcessWindowEvent(choose);
  const auto shows = [](const char* text) {
    for (wxStaticText* label : app().device_info_view_->Texts())
      if (label->GetLabelText() == text) return true;
    return false;
  };
  EXPECT_TRUE(shows("iPhone 14 Pro"));
  wxCommandEvent refresh(wxEVT_BUTTON, app().refresh_button_->GetId());
  refresh.SetEventObject(app().refresh_button_);
  app().refresh_button_->ProcessWindowEvent(refresh);
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
  EXPECT_EQ(ChooserLabels(), labels);
  EXPECT_EQ(app().device_chooser_->GetSelection(), 1);
  EXPECT_EQ(app().left_pane_->ChosenDevice()->value, wxString::FromUTF8(b));

  // Gone, it cannot stay chosen: the first of the others is.
  WriteDeviceConfig({a, c});
  refresh.SetEventObject(app().refresh_button_);
  app().refresh_button_->ProcessWindowEvent(refresh);
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
  EXPECT_EQ(ChooserLabels(), (std::vector<wxString>{labels[0], labels[2]}));
  EXPECT_EQ(app().device_chooser_->GetSelection(), 0);
}

TEST_F(DetectionTest, AFailingDeviceIsReportedOnceAndTheOtherOffered) {
  const struct {
    const char* result;
    const char* extra;
    const char* message;  // what the one message box holds
  } cases[] = {
      {"locked", "", "Device is protected by passcode, unlock it first."},
      {"failed", "awaiting-trust=true\n", "tap Trust"},
      {"failed", "trust-denied=true\n", "plug it in again, unlock it, tap Trust on the device"},
  };
  const std::string phone = FixtureDevice("phone", "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    WriteDeviceConfig({},
                      Simulated("failing", c.result, c.extra) +
                          Simulated("open", "ready", "folder=" + phone + "\nname=Open Phone\n"));
    DialogRecorder recorder;
    Detect();
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_TRUE(recorder.shown()[0].message.Contains(c.message)) << recorder.shown()[0].message;
    EXPECT_EQ(recorder.shown()[0].title, "Warn!");
    EXPECT_EQ(ChooserLabels(), std::vector<wxString>{"Open Phone"});
    EXPECT_TRUE(app().right_pane_->KTIsShown(1));
  }
}

TEST_F(DetectionTest, PhonesOnTheCableAreFoundThroughUsbmuxd) {
  TempDir dir;
  standin::ScopedUsbmuxd usbmuxd(dir.Sub("usbmuxd"));
  standin::Device phone;
  phone.folder = FixtureDevice("phone", "");
  phone.TakeFactsFromFolder();
  usbmuxd.Attach(phone);
  standin::Device locked;
  locked.udid = "00008101-000A1B2C3D4E5F60";
  locked.session_error = "PasswordProtected";
  const int locked_id = usbmuxd.Attach(locked);
  WriteDeviceConfig({}, "", true);
  Detect();
  ASSERT_EQ(recorder_.shown().size(), 1u);
  EXPECT_EQ(recorder_.shown()[0].message, "Device is protected by passcode, unlock it first.");
  EXPECT_EQ(ChooserLabels(), std::vector<wxString>{wxString::FromUTF8("Anna’s iPhone")});
  EXPECT_TRUE(TreeItem("Music (5)").IsOk());
  EXPECT_TRUE(app().right_pane_->KTIsShown(1));

  // Never trusted: the device asks now, and the user is told what to do.
  usbmuxd.Unplug(locked_id);
  standin::Device untrusted;
  untrusted.udid = "00008101-000A1B2C3D4E5F61";
  untrusted.paired = false;
  const int untrusted_id = usbmuxd.Attach(untrusted);
  Detect();
  ASSERT_EQ(recorder_.shown().size(), 2u);
  EXPECT_TRUE(recorder_.shown()[1].message.Contains("tap Trust")) << recorder_.shown()[1].message;

  // "Don't Trust" was tapped: the device asks again once plugged in again.
  usbmuxd.Unplug(untrusted_id);
  standin::Device refused = untrusted;
  refused.pair_error = "UserDeniedPairing";
  usbmuxd.Attach(refused);
  Detect();
  ASSERT_EQ(recorder_.shown().size(), 3u);
  EXPECT_EQ(recorder_.shown()[2].message,
            "The device does not trust this computer: unplug it and plug it in again, unlock it, "
            "tap Trust on the device, then press Refresh.");
}

TEST_F(DetectionTest, OnlyTheFirstOfSeveralFailuresIsReported) {
  struct Case {
    std::string results[3];
    const char* message;
  } cases[] = {
      {{"no-device", "locked", "failed"}, "No device detected, try to connect it."},
      {{"failed", "no-device", "locked"}, "Device connect failed."},
      {{"7", "locked", "no-device"}, "Device connect failed."},
  };
  for (const Case& c : cases) {
    WriteDeviceConfig({}, Simulated("one", c.results[0]) + Simulated("two", c.results[1]) +
                              Simulated("three", c.results[2]));
    DialogRecorder recorder;
    Detect();
    ASSERT_EQ(recorder.shown().size(), 1u);
    EXPECT_EQ(recorder.shown()[0].message, c.message);
    EXPECT_TRUE(ChooserLabels().empty());
    EXPECT_TRUE(app().right_pane_->KTIsShown(0));
  }
}

TEST_F(DetectionTest, MoreThanTenDevicesKeepsTheFirstTenAndSaysSo) {
  const std::string phone = FixtureDevice("phone", "");
  std::string simulated;
  for (int i = 0; i < 12; ++i) {
    const std::string name = "device" + std::to_string(10 + i);
    simulated += Simulated(name, "ready", "folder=" + phone + "\nname=" + name + "\n");
  }
  WriteDeviceConfig({}, simulated);
  Detect();
  ASSERT_EQ(recorder_.shown().size(), 1u);
  EXPECT_EQ(recorder_.shown()[0].message, "12 devices are attached; only the first 10 are shown.");
  EXPECT_EQ(ChooserLabels().size(), 10u);
  EXPECT_EQ(app().left_pane_->Devices().devices.size(), 10u);
}

TEST_F(DetectionTest, WorkingFoldersStayInsideTheProgramsFolder) {
  const std::string phone = FixtureDevice("phone", "");
  const std::string identifier = "../../escape";
  WriteDeviceConfig({}, Simulated(identifier, "ready", "folder=" + phone + "\nname=Odd\n"));
  const std::string temporary = KTAppPath::GetTemporaryDir().utf8_string();
  Detect();
  EXPECT_EQ(ChooserLabels(), std::vector<wxString>{"Odd"});
  const std::string working = DeviceOpener::WorkingFolderName(identifier).utf8_string();
  EXPECT_TRUE(PathExists(temporary + "/" + working + "/database"));
  EXPECT_FALSE(PathExists(temporary + "/../../escape"));
  EXPECT_FALSE(PathExists(temporary + "/../escape"));
}

TEST(WorkingFolderName, IsOneHarmlessNameDistinctPerIdentifier) {
  const char* const identifiers[] = {"00008030-001A2D3C0E91802E",
                                     "/media/anna/IPOD",
                                     "/media/anna/IPOD/",
                                     "..",
                                     ".",
                                     "",
                                     "a/../../b",
                                     "../../escape",
                                     "名前",
                                     "x\n\ty",
                                     "/media/anna/IPOD-copy"};
  std::set<wxString> names;
  for (const char* identifier : identifiers) {
    const wxString name = DeviceOpener::WorkingFolderName(wxString::FromUTF8(identifier));
    EXPECT_FALSE(name.Contains("/")) << identifier;
    EXPECT_NE(name, ".");
    EXPECT_NE(name, "..");
    EXPECT_FALSE(name.StartsWith(".")) << identifier;
    EXPECT_LE(name.length(), 80u);
    names.insert(name);
  }
  EXPECT_EQ(names.size(), sizeof identifiers / sizeof identifiers[0]);
  EXPECT_EQ(DeviceOpener::WorkingFolderName(std::string(300, 'a')).length(), 73u);
}
