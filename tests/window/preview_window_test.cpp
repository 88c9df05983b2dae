// The preview of the camera roll's icon view: opened from the keyboard,
// moved to the neighbours, closed with the keyboard back on the view; a
// picture that cannot be decoded; a video with no player installed; the
// copies read from the device, kept once and removed at the end.
#include <stdlib.h>
#include <wx/filename.h>

#include <functional>
#include <string>

#include "temp_dir.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "window/picture_preview_dialog.h"
#include "window/preview_files.h"
#include "window_fixture.h"

namespace {

class PreviewWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WriteDeviceConfig({FixtureDevice("camera", "--preset camera")});
    Detect();
    SelectTreeItem(TreeItem("Camera Roll ("));
    ASSERT_GT(View()->GetItemCount(), 0);
  }
  void TearDown() override { PreviewFiles::RemoveAll(); }

  static PictureIconView* View() { return app().camera_roll_icon_view_; }

  static std::string NameShown(const PicturePreviewDialog* dialog) {
    return View()
        ->GetItemData(dialog->index())
        ->record.path.substr(View()->GetItemData(dialog->index())->record.path.rfind('/') + 1);
  }

  static void Key(wxWindow* window, wxEventType type, int code, int modifiers = wxMOD_NONE) {
    wxKeyEvent key(type);
    key.m_keyCode = code;
    key.SetEventObject(window);
    key.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
    window->GetEventHandler()->ProcessEvent(key);
  }

  // Moves the view's keyboard item to index and presses key there; act
  // runs while the preview it opens is on screen.
  void OpenWith(long index, int key, const std::function<void(PicturePreviewDialog*)>& act) {
    recorder_.set_answerer([act](wxDialog* dialog) -> int {
      auto* preview = dynamic_cast<PicturePreviewDialog*>(dialog);
      if (!preview) return wxID_OK;
      preview->CallAfter([preview, act] {
        act(preview);
        // Whatever act did, the dialog closes so the test goes on.
        if (preview->IsModal()) preview->EndModal(wxID_CANCEL);
      });
      return wxID_NONE;  // shown
    });
    View()->SetFocus();
    Key(View(), wxEVT_KEY_DOWN, WXK_HOME);
    for (long i = 0; i < index; ++i) Key(View(), wxEVT_KEY_DOWN, WXK_RIGHT);
    Key(View(), wxEVT_KEY_DOWN, key);
  }
};

TEST_F(PreviewWindowTest, SpaceOpensTheHeicUprightRightMovesOnEscapeCloses) {
  const long heic = CameraRollTile("IMG_0010.HEIC");
  ASSERT_GE(heic, 0);
  ASSERT_LT(heic + 1, View()->GetItemCount());
  const std::string next = View()->GetItemData(heic + 1)->record.path;
  bool shown = false;
  OpenWith(heic, WXK_SPACE, [&](PicturePreviewDialog* preview) {
    shown = true;
    EXPECT_EQ(preview->index(), heic);
    ASSERT_TRUE(preview->picture().IsOk());
    // 4032x3024 as stored, turned upright by the file's rotation.
    EXPECT_EQ(preview->picture().GetWidth(), 3024);
    EXPECT_EQ(preview->picture().GetHeight(), 4032);
    EXPECT_NE(preview->details().Find(L"3024 \u00D7 4032"), wxNOT_FOUND) << preview->details();
    EXPECT_NE(preview->details().Find("Taken: "), wxNOT_FOUND) << preview->details();

    Key(preview, wxEVT_CHAR_HOOK, WXK_RIGHT);
    EXPECT_EQ(preview->index(), heic + 1);
    EXPECT_NE(preview->GetTitle().Find(wxString::FromUTF8(next.substr(next.rfind('/') + 1))),
              wxNOT_FOUND);
    Key(preview, wxEVT_CHAR_HOOK, WXK_LEFT);
    EXPECT_EQ(preview->index(), heic);

    Key(preview, wxEVT_CHAR_HOOK, WXK_ESCAPE);
    EXPECT_FALSE(preview->IsModal());
  });
  EXPECT_TRUE(shown);
  // The keyboard is back on the tiles, on the picture that was shown.
  EXPECT_EQ(wxWindow::FindFocus(), View());
  EXPECT_TRUE(View()->IsSelected(heic));
  // Ctrl+Space still toggles the tick.
  Key(View(), wxEVT_KEY_DOWN, WXK_SPACE, wxMOD_CONTROL);
  EXPECT_FALSE(View()->IsSelected(heic));
}

TEST_F(PreviewWindowTest, APictureThatCannotBeDecodedShowsThePlaceholder) {
  for (const char* broken : {"IMG_0014.HEIC", "IMG_0018.HEIC"}) {
    const long index = CameraRollTile(broken);
    ASSERT_GE(index, 0) << broken;
    bool shown = false;
    OpenWith(index, WXK_RETURN, [&](PicturePreviewDialog* preview) {
      shown = true;
      EXPECT_EQ(preview->index(), index);
      EXPECT_FALSE(preview->picture().IsOk()) << broken;
      EXPECT_EQ(preview->details().Find("pixels"), wxNOT_FOUND) << preview->details();
      preview->Update();  // paints the placeholder
      Key(preview, wxEVT_CHAR_HOOK, WXK_RIGHT);
      EXPECT_EQ(preview->index(), index + 1 < View()->GetItemCount() ? index + 1 : index);
    });
    EXPECT_TRUE(shown) << broken;
  }
}

TEST_F(PreviewWindowTest, AVideoWithNoPlayerInstalledSaysSoAndItsCopyGoesAtTheEnd) {
  const long video = CameraRollTile("IMG_0016.MOV");
  ASSERT_GE(video, 0);
  TempDir empty;
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", empty.path().c_str(), 1);
  wxString copy;
  OpenWith(video, WXK_RETURN, [&](PicturePreviewDialog* preview) {
    Key(preview, wxEVT_CHAR_HOOK, WXK_RETURN);
    wxString error;
    copy = PreviewFiles::LocalCopy(View()->GetItemData(video)->record.path,
                                   View()->GetItemData(video)->OwnSize(), &error);
  });
  setenv("PATH", path.c_str(), 1);
  ASSERT_FALSE(recorder_.shown().empty());
  EXPECT_NE(recorder_.shown().back().message.Find("No program to play videos"), wxNOT_FOUND);
  // Read once, under the file's own name, whole.
  ASSERT_TRUE(wxFileExists(copy));
  EXPECT_EQ(wxFileName(copy).GetFullName(), "IMG_0016.MOV");
  EXPECT_EQ(static_cast<uint64_t>(wxFileName::GetSize(copy).GetValue()),
            View()->GetItemData(video)->OwnSize());
  PreviewFiles::RemoveAll();
  EXPECT_FALSE(wxFileExists(copy));
  EXPECT_FALSE(wxDirExists(wxFileName(copy).GetPath()));
}

}  // namespace
