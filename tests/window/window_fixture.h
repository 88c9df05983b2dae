// Shared by the window tests: fixture devices, the library's configuration,
// running a detection, and finding things in the main window.
#ifndef TABFERRO_TESTS_WINDOW_FIXTURE_H
#define TABFERRO_TESTS_WINDOW_FIXTURE_H

#include <gtest/gtest.h>
#include <wx/treectrl.h>

#include <string>
#include <vector>

#include "app/transfer_app.h"
#include "event_pump.h"

class WindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;

  static TransferApp& app() { return wxGetApp(); }
  // A device folder written by the fixture tool, made once per run.
  static std::string FixtureDevice(const std::string& name, const std::string& arguments);
  // The devices the library lists: folders, then key-file groups of
  // simulated devices, then (with usb) the devices usbmuxd reports, each
  // with usb_connections AFC connections (0: the library's default).
  static void WriteDeviceConfig(const std::vector<std::string>& folders,
                                const std::string& simulated = "", bool usb = false,
                                int usb_connections = 0);
  // Runs a detection and waits until it has ended.
  static void Detect();
  // Labels of the chooser's entries, in order.
  static std::vector<wxString> ChooserLabels();
  // The tree's labels, depth-first, children indented by two spaces.
  static std::vector<wxString> TreeLabels();
  // The tree item whose label starts with prefix, or an invalid one.
  static wxTreeItemId TreeItem(const wxString& prefix);
  // Selects a tree item as a click does.
  static void SelectTreeItem(const wxTreeItemId& item);
  // Clicks the button of that id inside a window (a dialog on screen).
  static void ClickButton(wxWindow* window, int id);
  // The camera roll's tile whose device path ends in name, or -1.
  static long CameraRollTile(const std::string& name);

  DialogRecorder recorder_;
};

#endif
