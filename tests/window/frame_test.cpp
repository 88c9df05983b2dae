// The main window under a real window manager: openbox, started on the
// test's X display before the window is made and ended by its process id
// after the last test. The pointer is driven through XTest, so every press,
// motion and release reaches the program and the window manager as a
// user's would.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/treectrl.h>

#include <fstream>
#include <string>

#include "app/transfer_app.h"
#include "keyboard_driver.h"
#include "openbox_session.h"
#include "pointer_driver.h"
#include "temp_dir.h"
#include "window/base/kt_border.h"
#include "window/base/kt_button.h"
#include "window/base/kt_title_bar.h"
#include "window/picture_icon_view.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"
#include "workers/app_data.h"

namespace {

bool window_manager_started = false;

class WindowManagerEnvironment : public testing::Environment {
 public:
  void TearDown() override { OpenboxSession::Stop(); }
};

class FrameTest : public WindowTest {
 protected:
  static TransferFrame* frame() { return app().frame_; }
  static KTTitleBar* title_bar() { return app().title_bar_; }
  static wxPoint Centre(wxWindow* window) {
    return window->GetScreenPosition() + wxPoint(window->GetSize().x / 2, window->GetSize().y / 2);
  }
  // A point on the title bar's empty stretch.
  static wxPoint OnTitleBar() { return title_bar()->GetScreenPosition() + wxPoint(300, 10); }
  static KTBorder* Border(int direction) {
    KTBorder* longest = nullptr;
    for (wxWindow* child : frame()->GetChildren()) {
      KTBorder* border = dynamic_cast<KTBorder*>(child);
      if (border && border->direction() == direction &&
          (!longest || border->GetSize().x * border->GetSize().y >
                           longest->GetSize().x * longest->GetSize().y)) {
        longest = border;
      }
    }
    return longest;
  }
  static bool BoxShown(int id) { return title_bar()->button(id)->IsShownOnScreen(); }

  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(window_manager_started) << "openbox did not start";
    if (frame()->IsIconized()) frame()->Iconize(false);
    if (frame()->IsMaximized()) frame()->Maximize(false);
    ASSERT_TRUE(PumpUntil([] { return !frame()->IsMaximized() && !frame()->IsIconized(); }));
    frame()->SetSize(kStart);
    ASSERT_TRUE(PumpUntil([] { return frame()->GetRect() == kStart; }, 5000))
        << "the frame is at " << Text(frame()->GetRect());
    PumpFor(100);
  }

  static std::string Text(const wxRect& r) {
    return wxString::Format("(%d, %d) %d x %d", r.x, r.y, r.width, r.height).ToStdString();
  }

  // Whether the keyboard's focus is in window or one of its children.
  static bool FocusIn(wxWindow* window) {
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
      if (focus == window) return true;
    }
    return false;
  }

  // Where the keyboard is, from the focused window out, for failure messages.
  static std::string FocusPath() {
    std::string path = "; the focus is in:";
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
      path += " " + wxString(focus->GetClassInfo()->GetClassName()).ToStdString() + " \"" +
              focus->GetName().ToStdString() + "\"";
    }
    return path;
  }

  // The colour shown at a point of the screen.
  static wxColour ScreenPixel(const wxPoint& at) {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), at.x, at.y, 1, 1);
    if (!shot) return wxColour();
    const guchar* pixel = gdk_pixbuf_get_pixels(shot);
    const wxColour colour(pixel[0], pixel[1], pixel[2]);
    g_object_unref(shot);
    return colour;
  }

  static const wxRect kStart;
  PointerDriver pointer_;
  KeyboardDriver keyboard_;
};

const wxRect FrameTest::kStart(100, 80, 900, 600);

}  // namespace

wxApp* CreateTestApp() {
  window_manager_started = OpenboxSession::Start();
  testing::AddGlobalTestEnvironment(new WindowManagerEnvironment);
  const std::string config = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  MakeDirs(config);
  std::ofstream(config + "/devices.conf") << "[devices]\nscan-mounts=false\nusb=false\n";
  return new TransferApp;
}

TEST_F(FrameTest, TheWindowHasNoSystemFrameAndItsOwnMinimum) {
  EXPECT_TRUE(frame()->HasFlag(wxBORDER_NONE));
  EXPECT_EQ(frame()->GetMinSize(), wxSize(810, 552));
  // With no system frame, the frame's outer and client sizes agree.
  EXPECT_EQ(frame()->GetClientSize(), frame()->GetSize());
}

TEST_F(FrameTest, DraggingTheTitleBarMovesTheWindow) {
  const wxPoint from = OnTitleBar();
  pointer_.Drag(from, from + wxPoint(120, 70));
  EXPECT_TRUE(PumpUntil(
      [] { return frame()->GetPosition() == kStart.GetPosition() + wxPoint(120, 70); }, 3000))
      << "the frame is at " << Text(frame()->GetRect());
  EXPECT_EQ(frame()->GetSize(), kStart.GetSize());

  // By the title text, back again.
  const wxPoint title = Centre(title_bar()->title_label());
  pointer_.Drag(title, title - wxPoint(120, 70));
  EXPECT_TRUE(PumpUntil([] { return frame()->GetPosition() == kStart.GetPosition(); }, 3000))
      << "the frame is at " << Text(frame()->GetRect());
}

TEST_F(FrameTest, DraggingABorderResizesTheWindowDownToItsMinimum) {
  const struct {
    int direction;
    wxPoint by;
    wxRect expected;
  } cases[] = {
      {KTBorder::kRight, {60, 0}, {100, 80, 960, 600}},
      {KTBorder::kRight, {-400, 0}, {100, 80, 810, 600}},
      {KTBorder::kBottom, {0, 50}, {100, 80, 900, 650}},
      {KTBorder::kBottomRight, {-300, -300}, {100, 80, 810, 552}},
      {KTBorder::kTopLeft, {-40, -30}, {60, 50, 940, 630}},
      // The bottom-right corner stays where it was.
      {KTBorder::kTopLeft, {300, 300}, {190, 128, 810, 552}},
      {KTBorder::kLeft, {500, 0}, {190, 80, 810, 600}},
  };
  for (const auto& c : cases) {
    SetUp();
    KTBorder* border = Border(c.direction);
    ASSERT_NE(border, nullptr);
    const wxPoint from = Centre(border);
    pointer_.Drag(from, from + c.by);
    EXPECT_TRUE(PumpUntil([&] { return frame()->GetRect() == c.expected; }, 3000))
        << "direction " << c.direction << ": expected " << Text(c.expected) << ", the frame is "
        << Text(frame()->GetRect());
  }
}

TEST_F(FrameTest, DoubleClickingTheTitleBarMaximizesAndRestores) {
  pointer_.DoubleClick(OnTitleBar());
  ASSERT_TRUE(PumpUntil([] { return frame()->IsMaximized(); }, 3000));
  EXPECT_TRUE(PumpUntil([] { return BoxShown(KTTitleBar::kRestoreId); }, 3000));
  EXPECT_FALSE(BoxShown(KTTitleBar::kMaximizeId));
  const wxRect screen = wxDisplay(frame()).GetClientArea();
  EXPECT_TRUE(PumpUntil([&] { return frame()->GetRect() == screen; }, 3000))
      << Text(frame()->GetRect()) << " on a screen of " << Text(screen);

  // The bar moved under the pointer: as a hand would, come to rest on the
  // maximized bar before double-clicking it.
  pointer_.MoveTo(OnTitleBar() + wxPoint(10, 0));
  PumpFor(300);
  pointer_.DoubleClick(OnTitleBar());
  ASSERT_TRUE(PumpUntil([] { return !frame()->IsMaximized(); }, 3000));
  EXPECT_TRUE(PumpUntil([] { return BoxShown(KTTitleBar::kMaximizeId); }, 3000));
  EXPECT_FALSE(BoxShown(KTTitleBar::kRestoreId));
  EXPECT_TRUE(PumpUntil([] { return frame()->GetRect() == kStart; }, 3000))
      << Text(frame()->GetRect());
}

TEST_F(FrameTest, TheBoxesMaximizeRestoreAndMinimize) {
  pointer_.Click(Centre(title_bar()->button(KTTitleBar::kMaximizeId)));
  ASSERT_TRUE(PumpUntil([] { return frame()->IsMaximized(); }, 3000));
  ASSERT_TRUE(PumpUntil([] { return BoxShown(KTTitleBar::kRestoreId); }, 3000));

  // A maximized window does not move by its title bar.
  const wxPoint maximized_at = frame()->GetPosition();
  pointer_.Drag(OnTitleBar(), OnTitleBar() + wxPoint(100, 100));
  PumpFor(200);
  EXPECT_TRUE(frame()->IsMaximized());
  EXPECT_EQ(frame()->GetPosition(), maximized_at);

  pointer_.Click(Centre(title_bar()->button(KTTitleBar::kRestoreId)));
  ASSERT_TRUE(PumpUntil([] { return !frame()->IsMaximized(); }, 3000));
  EXPECT_TRUE(PumpUntil([] { return BoxShown(KTTitleBar::kMaximizeId); }, 3000));
  EXPECT_EQ(title_bar()->button(KTTitleBar::kMaximizeId)->mouse_state(), KTButton::kAway)
      << "the maximize box comes back without the pointer over it";

  pointer_.Click(Centre(title_bar()->button(KTTitleBar::kMinimizeId)));
  EXPECT_TRUE(PumpUntil([] { return frame()->IsIconized(); }, 3000));
}

TEST_F(FrameTest, TheMaximizeBoxFollowsAMaximizeByTheWindowManager) {
  pointer_.MaximizeByWindowManager(OpenboxSession::XWindowOf(frame()->GetHandle()));
  ASSERT_TRUE(PumpUntil([] { return frame()->IsMaximized(); }, 3000));
  EXPECT_TRUE(PumpUntil([] { return BoxShown(KTTitleBar::kRestoreId); }, 3000));
  EXPECT_FALSE(BoxShown(KTTitleBar::kMaximizeId));
}

TEST_F(FrameTest, TheBoxesShowWhereThePointerIs) {
  KTButton* close = title_bar()->button(KTTitleBar::kCloseId);
  pointer_.MoveTo(Centre(close));
  EXPECT_TRUE(PumpUntil([&] { return close->mouse_state() == KTButton::kOver; }, 2000));
  pointer_.MoveTo(OnTitleBar());
  EXPECT_TRUE(PumpUntil([&] { return close->mouse_state() == KTButton::kAway; }, 2000));
}

// GTK reports only a change of the chooser's entry: choosing the device
// already chosen must still do what a choice does (the tree is built anew,
// the thumbnails start again).
TEST_F(FrameTest, ChoosingTheChosenDeviceAgainRebuildsItsTree) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Music ("));
  auto generation = [] { return AppData::camera_roll_pictures_.Generation(); };
  const int before = generation();
  // The list opens with the chosen entry under the pointer.
  const wxPoint chooser = Centre(app().device_chooser_);
  pointer_.Click(chooser);
  PumpFor(500);
  pointer_.Click(chooser);
  EXPECT_TRUE(PumpUntil([&] { return generation() != before; }, 3000));
  wxTreeCtrl* tree = app().navigation_tree_;
  EXPECT_EQ(tree->GetSelection(), tree->GetRootItem());
  EXPECT_EQ(app().device_chooser_->GetSelection(), 0);

  // A list closed without a choice changes nothing.
  SelectTreeItem(TreeItem("Music ("));
  const int chosen = generation();
  pointer_.Click(chooser);
  PumpFor(500);
  pointer_.Click(OnTitleBar());
  PumpFor(500);
  EXPECT_EQ(generation(), chosen);
  EXPECT_EQ(tree->GetItemText(tree->GetSelection()).BeforeFirst(' '), "Music");
}

// The export's progress dialog makes the window behind it insensitive, and
// GTK then drops the window's focus: once the "Export finished" question
// had gone, keys reached no control until a click.
TEST_F(FrameTest, AfterTheExportsQuestionTheKeyboardWorksAtOnce) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  SelectTreeItem(TreeItem("Music ("));
  wxWindow* list = app().public_list_;
  list->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusIn(list); }, 3000));
  wxSearchCtrl* search = app().tool_bar_->search_ctrl;
  search->Clear();

  // The export folder is taken as offered; the question comes up for real
  // and is answered with Escape once it has the keyboard.
  wxTimer timer;
  bool asked = false;
  recorder_.set_answerer([&](wxDialog* dialog) -> int {
    if (!dynamic_cast<wxMessageDialog*>(dialog)) return wxID_OK;
    asked = true;
    timer.Bind(wxEVT_TIMER, [&, dialog](wxTimerEvent&) {
      if (!gtk_window_is_active(GTK_WINDOW(dialog->GetHandle()))) return;
      timer.Stop();
      keyboard_.Press({XK_Escape});
    });
    timer.Start(100);
    return wxID_NONE;  // shown
  });
  const int kExportButton = 102;
  pointer_.Click(Centre(app().tool_bar_->FindWindow(kExportButton)));
  ASSERT_TRUE(PumpUntil([&] { return asked && !timer.IsRunning(); }, 20000))
      << "the export did not ask whether to open its folder";
  EXPECT_TRUE(PumpUntil([&] { return FocusIn(list); }, 3000))
      << "the list did not get the focus back";

  keyboard_.Press({XK_Control_L, XK_f});
  EXPECT_TRUE(PumpUntil([&] { return FocusIn(search); }, 3000))
      << "Ctrl+F did not reach the search";
  keyboard_.Press({XK_x});
  EXPECT_TRUE(PumpUntil([&] { return search->GetValue() == "x"; }, 3000));
  search->Clear();
}

// Tab goes through the window as it is read, each control that has the
// keyboard shows the accent ring, and Space and Enter press the buttons
// the program draws itself.
TEST_F(FrameTest, TheKeyboardGoesThroughTheWindowInOrderAndShowsWhereItIs) {
  WriteDeviceConfig({FixtureDevice("full-ios", "")});
  Detect();
  wxWindow* tree = app().navigation_tree_;
  // A view shown for the first time is on the way too.
  SelectTreeItem(TreeItem("Camera Roll ("));
  tree->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusIn(tree); }, 3000));
  // GTK orders Tab by where the widgets are; a view shown for the first time
  // has its place only after GTK's next layout pass, which a busy machine
  // can be slower to run than the test is to press Tab.
  auto placed = [](wxWindow* window) {
    return PumpUntil(
        [&] {
          GtkWidget* widget = window->GetHandle();
          return gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1;
        },
        3000);
  };
  ASSERT_TRUE(placed(app().camera_roll_icon_view_));
  keyboard_.Press({XK_Tab});
  EXPECT_TRUE(PumpUntil([&] { return FocusIn(app().camera_roll_icon_view_); }, 2000))
      << "Tab did not go on to the pictures" << FocusPath();

  SelectTreeItem(TreeItem("Music ("));
  tree->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusIn(tree); }, 3000));
  ASSERT_TRUE(placed(app().genre_list_));
  ToolBar* strip = app().tool_bar_;
  // The chooser's keyboard is on a widget of GTK's inside it.
  auto chooser_has_focus = [] {
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(frame()->GetHandle()));
    GtkWidget* chooser = app().device_chooser_->GetHandle();
    return focus && (focus == chooser || gtk_widget_is_ancestor(focus, chooser));
  };
  const struct {
    const char* name;
    wxWindow* window;
  } order[] = {
      {"genres", app().genre_list_},
      {"artists", app().artist_list_},
      {"albums", app().album_list_},
      {"the content list", app().public_list_},
      {"search", strip->search_ctrl},
      {"Export", strip->FindWindow(102)},
      {"List View", strip->FindWindow(103)},
      {"Filter View", strip->FindWindow(104)},
      {"minimize", title_bar()->button(KTTitleBar::kMinimizeId)},
      {"maximize", title_bar()->button(KTTitleBar::kMaximizeId)},
      {"close", title_bar()->button(KTTitleBar::kCloseId)},
      {"the device chooser", nullptr},
      {"Refresh", app().refresh_button_},
      {"the tree", tree},
  };
  for (const auto& next : order) {
    keyboard_.Press({XK_Tab});
    EXPECT_TRUE(
        PumpUntil([&] { return next.window ? FocusIn(next.window) : chooser_has_focus(); }, 2000))
        << "Tab did not go on to " << next.name << FocusPath();
  }

  // The ring: accent pixels just inside the edge of the tree and of a
  // title-bar box while they have the keyboard, none once they lose it.
  auto ring_shown = [](wxWindow* window) {
    PumpFor(150);
    const wxPoint at = window->GetScreenPosition() + wxPoint(1, window->GetSize().y / 2);
    const wxColour pixel = ScreenPixel(at);
    return pixel.Red() < 90 && pixel.Green() > 100 && pixel.Blue() > 200;
  };
  EXPECT_TRUE(ring_shown(tree)) << "the tree shows no ring";
  KTButton* minimize = title_bar()->button(KTTitleBar::kMinimizeId);
  EXPECT_FALSE(ring_shown(minimize));
  minimize->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusIn(minimize); }, 2000));
  EXPECT_TRUE(ring_shown(minimize)) << "the minimize box shows no ring";
  EXPECT_FALSE(ring_shown(tree));

  // Space on List View hides the filter lists, Enter on Filter View shows
  // them again.
  wxWindow* filters = app().filter_panel_;
  ASSERT_TRUE(filters->IsShownOnScreen());
  strip->FindWindow(103)->SetFocus();
  PumpFor(100);
  keyboard_.Press({XK_space});
  EXPECT_TRUE(PumpUntil([&] { return !filters->IsShownOnScreen(); }, 2000))
      << "Space did not press List View";
  strip->FindWindow(104)->SetFocus();
  PumpFor(100);
  keyboard_.Press({XK_Return});
  EXPECT_TRUE(PumpUntil([&] { return filters->IsShownOnScreen(); }, 2000))
      << "Enter did not press Filter View";

  // A click on a view button does its work and leaves the keyboard in the
  // list.
  wxWindow* list = app().public_list_;
  list->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return FocusIn(list); }, 2000));
  pointer_.Click(Centre(strip->FindWindow(103)));
  EXPECT_TRUE(PumpUntil([&] { return !filters->IsShownOnScreen(); }, 2000));
  EXPECT_TRUE(FocusIn(list)) << "the click took the keyboard from the list";
  pointer_.Click(Centre(strip->FindWindow(104)));
  EXPECT_TRUE(PumpUntil([&] { return filters->IsShownOnScreen(); }, 2000));
}
