// Drives the program's own application object for bench/window/run: starts
// it as a user would and ends it at a chosen point, printing where the time
// went (milliseconds since the process started) and its peak memory.
//   tabferro-window-bench tree            ends once the tree is filled
//   tabferro-window-bench music           then shows Music, ends when drawn
//   tabferro-window-bench export FOLDER   then exports all music to FOLDER
//   tabferro-window-bench camera-roll     then shows the camera roll, ends
//                                         when its first screenful of
//                                         thumbnails is in
//   tabferro-window-bench camera-roll-all ends when every thumbnail is in
// The device comes from the library's devices.conf, as for the program.
#include <time.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/treectrl.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "app/transfer_app.h"
#include "base/my_event.h"
#include "media/catalog_table.h"
#include "settings/option_data.h"
#include "window/left_pane.h"
#include "window/navigation_tree_ctrl_data.h"
#include "window/picture_icon_view.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"

namespace {

double BootSeconds() {
  timespec now;
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// The process's start in the same clock, from /proc (10 ms steps).
double ProcessStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name's closing parenthesis start with the
  // third; the start time is the 22nd.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  for (int number = 3; number <= 22; ++number) fields >> field;
  return std::stod(field) / sysconf(_SC_CLK_TCK);
}

const double kStart = ProcessStart();

// What to do once the tree is filled, from the command line.
std::string g_mode = "tree";
std::string g_folder;

// Processor time of all the process's threads: what a phase costs, apart
// from waiting for a busy machine.
double CpuSeconds() {
  timespec used;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return used.tv_sec + used.tv_nsec / 1e9;
}

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key) + 1));
  }
  return -1;
}

void Stamp(const char* what) {
  std::printf("%-26s %7.0f ms  (processor %5.0f ms, resident %4ld MB)\n", what,
              (BootSeconds() - kStart) * 1000, CpuSeconds() * 1000, StatusKb("VmRSS") / 1024);
}

void End() {
  std::printf("%-26s %7ld MB\n", "peak memory (VmHWM)", StatusKb("VmHWM") / 1024);
  std::fflush(nullptr);
  _exit(0);
}

}  // namespace

class WindowBenchApp : public TransferApp {
 public:
  bool OnInit() override {
    Stamp("start-up begins (OnInit)");
    if (!TransferApp::OnInit()) return false;
    Stamp("frame built and shown");
    left_pane_->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
      event.Skip();
      if (!painted_) Stamp("first paint");
      painted_ = true;
    });
    return true;
  }

  int FilterEvent(wxEvent& event) override {
    if (event.GetEventType() == wxEVT_IDLE && !idle_ && frame_ &&
        event.GetEventObject() == static_cast<wxObject*>(frame_)) {
      // The detection runs since the frame began to be built.
      idle_ = true;
      Stamp("window first idle");
    } else if (event.GetEventType() == wxEVT_THREAD) {
      if (event.GetId() == kDetectDeviceCompletedId) {
        Stamp("detection ends");
        CallAfter(&WindowBenchApp::OnTreeFilled);
      } else if (event.GetId() == kUpdateCameraRollIconViewId && roll_shown_ > 0) {
        // After the window has taken the thumbnail in.
        CallAfter(&WindowBenchApp::OnThumbnail);
      } else if (event.GetId() == kExportCompleteId) {
        Stamp("export done");
        std::printf("%-26s %7.0f ms\n", "export alone", (BootSeconds() - export_started_) * 1000);
        CallAfter(&End);
      }
    }
    return TransferApp::FilterEvent(event);
  }

 private:
  void OnTreeFilled() {
    Stamp("tree filled");
    if (g_mode == "music") {
      ShowMusic();
    } else if (g_mode == "export") {
      ExportMusic();
    } else if (g_mode.rfind("camera-roll", 0) == 0) {
      Show(CatalogType::CameraRoll);
      roll_shown_ = BootSeconds();
      Stamp("camera roll shown");
    } else {
      End();
    }
  }

  void Show(CatalogType type) {
    const wxTreeItemId root = navigation_tree_->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = navigation_tree_->GetFirstChild(root, cookie); item.IsOk();
         item = navigation_tree_->GetNextChild(root, cookie)) {
      auto* data = static_cast<NavigationTreeCtrlData*>(navigation_tree_->GetItemData(item));
      if (data->type == type) navigation_tree_->SelectItem(item);
    }
  }

  void ShowMusic() {
    Show(CatalogType::Music);
    Stamp("music shown");
    // Let the list draw its rows before measuring.
    CallAfter([] { wxTheApp->CallAfter(&End); });
  }

  void ExportMusic() {
    OptionData::data_.show_select_folder = false;
    OptionData::data_.show_finished = false;
    OptionData::data_.music_path = wxString::FromUTF8(g_folder);
    export_started_ = BootSeconds();
    wxCommandEvent command(wxEVT_MENU, CatalogTable::ExportCommand(CatalogType::Music));
    tool_bar_->ProcessWindowEvent(command);
  }

  // Ends at the first screenful, or at the last thumbnail.
  void OnThumbnail() {
    PictureIconView* view = camera_roll_icon_view_;
    long loaded = 0;
    for (long i = 0; i < view->GetItemCount(); ++i) loaded += view->GetItemData(i)->loaded;
    bool done = loaded == view->GetItemCount();
    if (g_mode == "camera-roll") {
      long visible = 0;
      done = true;
      for (long i = view->GetTopItem(); i < view->GetItemCount() && view->IsItemVisible(i); ++i) {
        ++visible;
        done = done && view->GetItemData(i)->loaded;
      }
      if (!done) return;
      Stamp("first screenful in");
      std::printf("%-26s %7ld of %ld, %ld loaded\n", "pictures on screen", visible,
                  view->GetItemCount(), loaded);
    } else {
      if (!done) return;
      Stamp("every thumbnail in");
      std::printf("%-26s %7ld\n", "pictures", loaded);
    }
    std::printf("%-26s %7.0f ms\n", "since the roll was shown",
                (BootSeconds() - roll_shown_) * 1000);
    End();
  }

  bool painted_ = false;
  double roll_shown_ = 0;
  bool idle_ = false;
  double export_started_ = 0;
};

int main(int argc, char** argv) {
  if (argc > 1) g_mode = argv[1];
  if (argc > 2) g_folder = argv[2];
  // The toolkit gets no arguments of the bench's.
  int toolkit_argc = 1;
  wxApp::SetInstance(new WindowBenchApp);
  return wxEntry(toolkit_argc, argv);
}
