#include "window_fixture.h"

#include <wx/button.h>
#include <wx/choice.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "fixture_tool.h"
#include "temp_dir.h"
#include "window/left_pane.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "workers/app_data.h"

namespace {

TempDir& FixtureRoot() {
  static TempDir root;
  return root;
}

void Walk(wxTreeCtrl* tree, const wxTreeItemId& item, int depth,
          const std::function<void(const wxTreeItemId&, int)>& visit) {
  visit(item, depth);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(item, cookie); child.IsOk();
       child = tree->GetNextChild(item, cookie)) {
    Walk(tree, child, depth + 1, visit);
  }
}

// The tests end with _exit, as the program does, and the date reader may
// still keep the thread of its last reading, ended but not joined, which
// ThreadSanitizer reports as leaked. Joined here, after the last test.
class JoinDateReaderAtTheEnd : public testing::Environment {
 public:
  void TearDown() override { AppData::picture_date_reader_.Stop(); }
};
testing::Environment* const kJoinDateReader =
    testing::AddGlobalTestEnvironment(new JoinDateReaderAtTheEnd);

}  // namespace

void WindowTest::SetUpTestSuite() {
  // The window's first idle moment starts a detection by itself.
  PumpFor(300);
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
}

void WindowTest::SetUp() {
  // The window detects once as it is built, with the configuration of
  // before any test: that answer must not land in a test's own detection.
  static const bool start_up_detected =
      PumpUntil([] { return app().refresh_button_->IsEnabled(); });
  ASSERT_TRUE(start_up_detected);
  WriteDeviceConfig({});
}

std::string WindowTest::FixtureDevice(const std::string& name, const std::string& arguments) {
  static std::map<std::string, std::string> made;
  const std::string folder = FixtureRoot().Sub(name);
  if (made.count(name)) return folder;
  std::vector<std::string> args;
  std::istringstream words(arguments);
  for (std::string word; words >> word;) args.push_back(word);
  EXPECT_TRUE(WriteFixture(folder, args)) << arguments;
  made[name] = folder;
  return folder;
}

void WindowTest::WriteDeviceConfig(const std::vector<std::string>& folders,
                                   const std::string& simulated, bool usb, int usb_connections) {
  std::string joined;
  for (const std::string& folder : folders) joined += (joined.empty() ? "" : ";") + folder;
  const std::string config = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  MakeDirs(config);
  const std::string connections =
      usb_connections > 0 ? "usb-connections=" + std::to_string(usb_connections) + "\n" : "";
  std::ofstream(config + "/devices.conf")
      << "[devices]\nscan-mounts=false\nusb=" << (usb ? "true" : "false") << "\nfolders=" << joined
      << "\n"
      << connections << simulated;
}

void WindowTest::Detect() {
  app().left_pane_->KTDetectDevice();
  ASSERT_FALSE(app().refresh_button_->IsEnabled());
  ASSERT_TRUE(PumpUntil([] { return app().refresh_button_->IsEnabled(); }));
}

std::vector<wxString> WindowTest::ChooserLabels() {
  std::vector<wxString> labels;
  for (unsigned i = 0; i < app().device_chooser_->GetCount(); ++i) {
    labels.push_back(app().device_chooser_->GetString(i));
  }
  return labels;
}

std::vector<wxString> WindowTest::TreeLabels() {
  std::vector<wxString> labels;
  wxTreeCtrl* tree = app().navigation_tree_;
  if (!tree->GetRootItem().IsOk()) return labels;
  Walk(tree, tree->GetRootItem(), 0, [&](const wxTreeItemId& item, int depth) {
    labels.push_back(wxString(' ', 2 * depth) + tree->GetItemText(item));
  });
  return labels;
}

wxTreeItemId WindowTest::TreeItem(const wxString& prefix) {
  wxTreeCtrl* tree = app().navigation_tree_;
  wxTreeItemId found;
  if (!tree->GetRootItem().IsOk()) return found;
  Walk(tree, tree->GetRootItem(), 0, [&](const wxTreeItemId& item, int) {
    if (!found.IsOk() && tree->GetItemText(item).StartsWith(prefix)) found = item;
  });
  return found;
}

void WindowTest::SelectTreeItem(const wxTreeItemId& item) {
  ASSERT_TRUE(item.IsOk());
  wxTreeCtrl* tree = app().navigation_tree_;
  tree->SelectItem(item);
  // The selection's handler shows its view at once; what it queued runs
  // here.
  EXPECT_EQ(tree->GetSelection(), item) << tree->GetItemText(item);
  EXPECT_TRUE(PumpQueued());
}

void WindowTest::ClickButton(wxWindow* window, int id) {
  wxWindow* button = window->FindWindow(id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

long WindowTest::CameraRollTile(const std::string& name) {
  const PictureIconView* view = app().camera_roll_icon_view_;
  for (long i = 0; i < view->GetItemCount(); ++i) {
    const std::string& path = view->GetItemData(i)->record.path;
    if (path.size() >= name.size() &&
        path.compare(path.size() - name.size(), name.size(), name) == 0)
      return i;
  }
  return -1;
}
