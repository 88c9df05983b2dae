// Dragging tiles of the camera roll out onto another program's window,
// through the X server's drag and drop as a user's hand does it: the drop
// target (a small GTK program standing in for a file manager) gets URIs of
// whole exported files and copies them; nothing partial is left where they
// were made, and they go at the end. A press that does not move, and a
// drop on nothing, export nothing.
#include "window/drag_out.h"

#include <glib.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <wx/progdlg.h>
#include <wx/timer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/app_util.h"
#include "pointer_driver.h"
#include "temp_dir.h"
#include "window/check_list_model.h"
#include "window/command_id.h"
#include "window/media_row_data.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

// The drop target's window, on screen while it exists.
class DropTarget {
 public:
  DropTarget(const wxRect& at, const std::string& folder) : folder_(folder) {
    const std::string program =
        AppUtil::getInstallDirectory().utf8_string() + "/tests/uri-drop-target";
    std::vector<std::string> words = {program,
                                      std::to_string(at.x),
                                      std::to_string(at.y),
                                      std::to_string(at.width),
                                      std::to_string(at.height),
                                      folder};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    GError* error = nullptr;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                       &pid_, &error)) {
      ADD_FAILURE() << error->message;
      g_error_free(error);
    }
  }
  ~DropTarget() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool Ready() const {
    return pid_ > 0 && PumpUntil([this] { return PathExists(folder_ + "/ready"); });
  }

 private:
  std::string folder_;
  GPid pid_ = 0;
};

class DragOutTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    device_ = FixtureDevice("camera", "--preset camera");
    WriteDeviceConfig({device_});
    Detect();
    SelectTreeItem(TreeItem("Camera Roll ("));
    ASSERT_GT(View()->GetItemCount(), 0);
    PumpFor(200);  // laid out and drawn
  }
  void TearDown() override { DragOut::RemoveAll(); }

  static PictureIconView* View() { return app().camera_roll_icon_view_; }

  static unsigned RowOf(const CheckListModel& model, const std::string& name) {
    for (unsigned row = 0; row < model.GetCount(); ++row) {
      const auto* data = dynamic_cast<const MediaRowData*>(model.Data(row));
      const std::string path = data ? data->record.path : "";
      if (path.size() >= name.size() &&
          path.compare(path.size() - name.size(), name.size(), name) == 0)
        return row;
    }
    return model.GetCount();
  }

  // The middle of an item's tile, on the screen.
  static wxPoint TileCentre(long index) {
    View()->EnsureVisible(index);
    PumpFor(100);
    const wxSize size = View()->GetClientSize();
    wxRect tile;
    for (int y = 0; y < size.y; y += 4) {
      for (int x = 0; x < size.x; x += 4) {
        if (View()->HitTest(wxPoint(x, y)) != index) continue;
        tile = tile.IsEmpty() ? wxRect(x, y, 1, 1) : tile.Union(wxRect(x, y, 1, 1));
      }
    }
    EXPECT_FALSE(tile.IsEmpty()) << index;
    return View()->ClientToScreen(tile.GetPosition() + tile.GetSize() / 2);
  }

  static std::vector<long> Selected() {
    std::vector<long> selected;
    for (long i = View()->GetFirstSelected(); i != -1; i = View()->GetNextSelected(i))
      selected.push_back(i);
    return selected;
  }

  // Where the drop target goes: over the main window's right side, clear
  // of the lists.
  static wxRect TargetPlace() {
    const wxRect frame = app().frame_->GetScreenRect();
    return wxRect(frame.GetRight() - 200, frame.GetTop() + 40, 160, 160);
  }

  // The middle of a row's name, on the screen.
  static wxPoint RowCentre(wxDataViewCtrl* rows, unsigned row) {
    const wxDataViewItem item = CheckListModel::Of(rows)->GetItem(row);
    rows->EnsureVisible(item);
    PumpFor(100);
    const wxRect name = rows->GetItemRect(item, rows->GetColumn(2));
    EXPECT_FALSE(name.IsEmpty()) << row;
    return rows->ClientToScreen(name.GetPosition() + name.GetSize() / 2);
  }

  static std::string CacheFolder() { return std::string(getenv("XDG_CACHE_HOME")) + "/tabferro"; }

  // The folders drags made their files in.
  static std::vector<std::string> DragFolders() {
    std::vector<std::string> folders;
    for (const std::string& path : ListTree(CacheFolder())) {
      if (path.rfind("dragged-", 0) == 0 && path.find('/') == path.size() - 1)
        folders.push_back(CacheFolder() + "/" + path.substr(0, path.size() - 1));
    }
    return folders;
  }

  std::string device_;
};

// From the icon view, a press on one of the selected tiles drags them all;
// from the list, a press on a row drags the ticked rows.
TEST_F(DragOutTest, DroppedItemsArriveWholeInTheTargetsFolderFromAPrivateFolderRemovedAtTheEnd) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "list" : "icons");
    const long picture = CameraRollTile("IMG_0010.HEIC");
    const long video = CameraRollTile("IMG_0016.MOV");
    ASSERT_GE(picture, 0);
    ASSERT_GE(video, 0);
    wxPoint from;
    if (list) {
      wxCommandEvent click(wxEVT_BUTTON, kListViewButtonId);
      app().tool_bar_->ProcessWindowEvent(click);
      PumpFor(200);
      wxDataViewCtrl* rows = app().camera_roll_list_view_;
      ASSERT_TRUE(rows->IsShown());
      CheckListModel* model = CheckListModel::Of(rows);
      const unsigned picture_row = RowOf(*model, "IMG_0010.HEIC");
      ASSERT_LT(picture_row, model->GetCount());
      model->SetChecked(picture_row, true);
      model->SetChecked(RowOf(*model, "IMG_0016.MOV"), true);
      from = RowCentre(rows, picture_row);
    } else {
      View()->Select(picture);
      View()->Select(video);
      from = TileCentre(picture);
    }

    TempDir target;
    const wxRect place = TargetPlace();
    DropTarget drop(place, target.path());
    ASSERT_TRUE(drop.Ready());
    PointerDriver pointer;
    pointer.Drag(from, place.GetPosition() + place.GetSize() / 2);
    ASSERT_TRUE(PumpUntil([&] { return PathExists(target.Sub("done")); }, 60000));
    EXPECT_EQ(ReadFile(target.Sub("done")), "copied\n");
    EXPECT_TRUE(recorder_.shown().empty());

    if (!list) {
      // Pressing on a selected tile kept the selection: both went.
      EXPECT_EQ(Selected(),
                (std::vector<long>{std::min(picture, video), std::max(picture, video)}));
    }
    const std::vector<std::string> folders = DragFolders();
    ASSERT_EQ(folders.size(), 1u);
    struct stat folder_mode {};
    ASSERT_EQ(stat(folders[0].c_str(), &folder_mode), 0);
    EXPECT_EQ(folder_mode.st_mode & 0777, 0700u);
    // The target was offered the two files, whole, in that folder, and
    // nothing else: no partial file, no work folder.
    EXPECT_EQ(ListTree(folders[0]), (std::vector<std::string>{"IMG_0010.HEIC", "IMG_0016.MOV"}));
    const std::string uris = ReadFile(target.Sub("uris"));
    EXPECT_EQ(uris,
              "file://" + folders[0] + "/IMG_0010.HEIC\nfile://" + folders[0] + "/IMG_0016.MOV\n");
    for (const long index : {picture, video}) {
      const std::string& path = View()->GetItemData(index)->record.path;
      const std::string name = path.substr(path.rfind('/') + 1);
      const std::string original = ReadFile(device_ + "/" + path);
      ASSERT_FALSE(original.empty()) << device_ + "/" + path;
      EXPECT_EQ(ReadFile(target.Sub("copies/" + name)), original) << name;
    }
    EXPECT_EQ(ListFolder(target.Sub("copies")), ListFolder(folders[0]));

    DragOut::RemoveAll();
    EXPECT_FALSE(PathExists(folders[0]));
  }
}

TEST_F(DragOutTest, APressThatDoesNotMoveSelectsOneTileAndADropOnNothingExportsNothing) {
  ASSERT_GE(View()->GetItemCount(), 3);
  View()->Select(0);
  View()->Select(2);
  PointerDriver pointer;
  // A plain click on one of several selected tiles selects it alone, on
  // release, as file managers do.
  pointer.Click(TileCentre(2));
  PumpFor(300);
  EXPECT_EQ(Selected(), std::vector<long>{2});

  // Dropped on the program's own tree, which takes no drop: no export, no
  // dialog, and the pointer is the view's again afterwards.
  wxWindow* tree = app().navigation_tree_;
  pointer.Drag(TileCentre(2), tree->GetScreenRect().GetPosition() + wxPoint(20, 20));
  PumpFor(500);
  EXPECT_TRUE(DragFolders().empty());
  EXPECT_TRUE(recorder_.shown().empty());
  pointer.Click(TileCentre(0));
  PumpFor(300);
  EXPECT_EQ(Selected(), std::vector<long>{0});
}

// A Cancel while the dropped song is copied off a slow device: the target
// is offered nothing, the user is told what arrived, no partial file is
// left, and the list takes the pointer again.
TEST_F(DragOutTest, CancelWhileTheDropIsExportedOffersNothingAndLeavesNoPartialFile) {
  const std::string slow =
      FixtureDevice("large", "--preset empty --large-files 2 --large-size 33554432");
  WriteDeviceConfig({}, "[simulated slow]\ninit-result=ready\nfolder=" + slow +
                            "\nchunk-delay-ms=30\nname=Slow\n");
  Detect();
  SelectTreeItem(TreeItem("Music ("));
  wxDataViewCtrl* songs = app().public_list_;
  ASSERT_GT(CheckListModel::Of(songs)->GetCount(), 0u);
  PumpFor(200);

  // The Cancel comes once part of the song is in the export's work folder,
  // from inside the export's own loop.
  bool cancelled = false;
  wxTimer canceller;
  canceller.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    const std::vector<std::string> folders = DragFolders();
    if (cancelled || folders.empty() || !PathExists(folders[0] + "/.tabferro-part/1") ||
        !app().progress_dialog_)
      return;
    cancelled = true;
    app().progress_dialog_->Close();
  });
  canceller.Start(20);

  TempDir target;
  const wxRect place = TargetPlace();
  DropTarget drop(place, target.path());
  ASSERT_TRUE(drop.Ready());
  PointerDriver pointer;
  pointer.Drag(RowCentre(songs, 0), place.GetPosition() + place.GetSize() / 2);
  ASSERT_TRUE(PumpUntil([&] { return PathExists(target.Sub("done")); }, 60000))
      << DragFolders().size() << " drag folders, cancelled " << cancelled;
  canceller.Stop();
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(ReadFile(target.Sub("done")), "failed\n");
  EXPECT_EQ(ReadFile(target.Sub("uris")), "");
  ASSERT_TRUE(PumpUntil([&] { return !recorder_.shown().empty(); }));
  EXPECT_EQ(recorder_.shown().back().message,
            "Cancelled: 0 of 1 item exported into the folder they were dropped on.");
  const std::vector<std::string> folders = DragFolders();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(ListTree(folders[0]), std::vector<std::string>());

  // The list is the pointer's again: a click on the other row ticks it.
  ASSERT_GT(CheckListModel::Of(songs)->GetCount(), 1u);
  pointer.Click(RowCentre(songs, 1));
  EXPECT_TRUE(PumpUntil([&] { return CheckListModel::Of(songs)->IsChecked(1); }, 3000));
}

}  // namespace
