// The skinned menu bar driven by real pointer and key events (XTest) under
// a window manager: the pointer hands an open menu over to the title it
// moves onto, a press on the open title closes it, and so does Escape.
#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>
#include <string>

#include "openbox_session.h"
#include "window/base/kt_menu_bar.h"
#include "window/base/kt_menu_button.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

namespace {

const int kFile = 235;
const int kEdit = 5125;
const int kHelp = 5132;

KTMenuBar* Bar() { return wxGetApp().tool_bar_->menu_bar; }

// The titles whose menus are on screen now.
std::vector<int> OpenMenus() {
  std::vector<int> open;
  for (KtMenuButton* button : Bar()->buttons()) {
    if (gtk_widget_get_visible(button->menu()->m_menu)) open.push_back(button->GetId());
  }
  return open;
}

std::function<bool()> MenusAre(const std::vector<int>& open) {
  return [open] { return OpenMenus() == open; };
}

// Runs the steps one after another from the event loop, each once the state
// it waits for has come (polled every 20 ms): the timer keeps firing while
// a menu's own loop holds the window thread. A step whose state does not
// come within 10 s fails the test, and so does a menu still open 10 s after
// the last step; the script then closes the menus, so that the test goes
// on.
class Script : public wxTimer {
 public:
  struct Step {
    std::string awaited;  // the state, as a failure names it
    std::function<bool()> ready;
    std::function<void()> act;
  };

  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {}

  bool done() const { return next_ == steps_.size(); }

  // Runs the script and returns once it is done, no menu is open and what
  // its last step set off has been handled.
  void Run() {
    since_ = wxGetLocalTimeMillis();
    Start(20);
    const bool ended = PumpUntil([this] { return done() && OpenMenus().empty(); }, 30000);
    // A menu that opens again now is closed by the timer, still running.
    const bool settled = PumpQueued() && OpenMenus().empty();
    Stop();
    EXPECT_TRUE(ended && settled) << "a menu is still open";
  }

  void Notify() override {
    const bool late = wxGetLocalTimeMillis() - since_ > kStepTimeoutMs;
    if (done()) {
      if (late && CloseOpenMenus()) ADD_FAILURE() << "a menu was open long after the last step";
      return;
    }
    Step& step = steps_[next_];
    if (step.ready()) {
      step.act();
      ++next_;
      since_ = wxGetLocalTimeMillis();
    } else if (late) {
      ADD_FAILURE() << "step " << next_ + 1 << ": " << step.awaited
                    << " did not come; open menus: " << testing::PrintToString(OpenMenus());
      next_ = steps_.size();
      CloseOpenMenus();
    }
  }

 private:
  static const int kStepTimeoutMs = 10000;

  // Closes every open menu of the bar; false if none was open.
  static bool CloseOpenMenus() {
    bool closed = false;
    for (KtMenuButton* button : Bar()->buttons()) {
      GtkWidget* menu = button->menu()->m_menu;
      if (!gtk_widget_get_visible(menu)) continue;
      gtk_menu_shell_cancel(GTK_MENU_SHELL(menu));
      closed = true;
    }
    return closed;
  }

  std::vector<Step> steps_;
  size_t next_ = 0;
  wxLongLong since_;
};

class MenuBarTest : public WindowTest {
 protected:
  // A real window manager, as on a desktop, that has taken the window on;
  // ended after the last test by its own id.
  static void SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    window_manager_ =
        OpenboxSession::Start() && PumpUntil([] {
          return OpenboxSession::Manages(OpenboxSession::XWindowOf(app().frame_->GetHandle()));
        });
  }

  static void TearDownTestSuite() { OpenboxSession::Stop(); }

  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(window_manager_) << "openbox did not start or did not take the window on";
    app().frame_->Raise();
    ASSERT_TRUE(PumpUntil([] { return app().frame_->IsActive(); }))
        << "the window manager did not activate the window";
  }

  static KtMenuButton* Title(int id) {
    for (KtMenuButton* button : Bar()->buttons()) {
      if (button->GetId() == id) return button;
    }
    return nullptr;
  }

  static wxPoint Centre(int id) {
    KtMenuButton* button = Title(id);
    return button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
  }

  // True once the display has the pointer at that point: a click goes there.
  static std::function<bool()> PointerAt(const wxPoint& at) {
    return [at] { return wxGetMousePosition() == at; };
  }

  // Moves the pointer there and waits until it is.
  void MoveTo(const wxPoint& at) {
    input_.MouseMove(at);
    ASSERT_TRUE(PumpUntil(PointerAt(at), 5000))
        << "the pointer did not come to " << at.x << ", " << at.y;
  }

  wxUIActionSimulator input_;
  static bool window_manager_;
};

bool MenuBarTest::window_manager_ = false;

}  // namespace

TEST_F(MenuBarTest, ThePointerHandsTheOpenMenuOverAndAPressOnItsTitleClosesIt) {
  const wxPoint near_edit = Centre(kEdit) - wxPoint(4, 0);
  std::vector<int> activate;
  Script script({
      {"File's menu open", MenusAre({kFile}), [&] { input_.MouseMove(near_edit); }},
      // Then on, as a hand moves.
      {"the pointer on Edit", PointerAt(near_edit), [&] { input_.MouseMove(Centre(kEdit)); }},
      {"Edit's menu open instead of File's", MenusAre({kEdit}),
       [&] {
         activate = {Title(kFile)->state(), Title(kEdit)->state()};
         input_.MouseClick();  // on the open menu's own title
       }},
      {"no menu open after a press on the open title", MenusAre({}), [] {}},
  });
  MoveTo(Centre(kFile));
  input_.MouseClick();
  script.Run();
  EXPECT_EQ(activate, (std::vector<int>{0, 1}));

  // The next press opens a menu again at once.
  Script again({{"Edit's menu open again", MenusAre({kEdit}), [&] { input_.Char(WXK_ESCAPE); }}});
  input_.MouseClick();
  again.Run();
}

TEST_F(MenuBarTest, EscapeClosesTheMenuAndTheTitleTurnsNormalWhenThePointerLeaves) {
  Script script({{"Help's menu open", MenusAre({kHelp}), [&] { input_.Char(WXK_ESCAPE); }}});
  MoveTo(Centre(kHelp));
  input_.MouseClick();
  script.Run();
  MoveTo(Title(kHelp)->ClientToScreen(wxPoint(0, 0)) + wxPoint(0, 200));
  EXPECT_TRUE(PumpUntil([] { return Title(kHelp)->state() == 0; }, 5000))
      << "the title still shows as current";
}
