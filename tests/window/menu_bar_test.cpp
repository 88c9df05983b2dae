// The skinned menu bar driven by real pointer and key events (XTest) under
// a window manager: the pointer hands an open menu over to the title it
// moves onto, a press on the open title closes it, and so does Escape.
#include <gtk/gtk.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <wx/menu.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "window/base/kt_menu_bar.h"
#include "window/base/kt_menu_button.h"
#include "window/tool_bar.h"
#include "window/transfer_frame.h"
#include "window_fixture.h"

extern char** environ;

namespace {

// Runs the steps one after another, a pause apart, from the event loop:
// they keep running while a menu's own loop holds the window thread.
class Script : public wxTimer {
 public:
  explicit Script(std::vector<std::function<void()>> steps) : steps_(std::move(steps)) {}
  void Notify() override {
    if (next_ < steps_.size()) steps_[next_++]();
    if (next_ == steps_.size()) Stop();
  }
  bool done() const { return next_ == steps_.size(); }

 private:
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

class MenuBarTest : public WindowTest {
 protected:
  // A real window manager, as on a desktop; ended by its own id.
  static void SetUpTestSuite() {
    WindowTest::SetUpTestSuite();
    char program[] = "openbox";
    char option[] = "--sm-disable";
    char* argv[] = {program, option, nullptr};
    if (posix_spawnp(&window_manager_, "openbox", nullptr, nullptr, argv, environ) != 0) {
      window_manager_ = 0;
    }
    PumpFor(800);
  }

  static void TearDownTestSuite() {
    if (window_manager_ > 0) {
      kill(window_manager_, SIGTERM);
      waitpid(window_manager_, nullptr, 0);
    }
  }

  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_GT(window_manager_, 0) << "openbox could not be started";
    app().frame_->Raise();
    PumpFor(200);
  }

  static KTMenuBar* bar() { return app().tool_bar_->menu_bar; }

  static KtMenuButton* Title(int id) {
    for (KtMenuButton* button : bar()->buttons()) {
      if (button->GetId() == id) return button;
    }
    return nullptr;
  }

  static wxPoint Centre(int id) {
    KtMenuButton* button = Title(id);
    return button->ClientToScreen(wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
  }

  // The titles whose menus are on screen now.
  static std::vector<int> OpenMenus() {
    std::vector<int> open;
    for (KtMenuButton* button : bar()->buttons()) {
      if (gtk_widget_get_visible(button->menu()->m_menu)) open.push_back(button->GetId());
    }
    return open;
  }

  static void Run(Script& script) {
    script.Start(400);
    ASSERT_TRUE(PumpUntil([&] { return script.done() && OpenMenus().empty(); }, 20000));
  }

  static pid_t window_manager_;
};

pid_t MenuBarTest::window_manager_ = 0;

const int kFile = 235;
const int kEdit = 5125;
const int kHelp = 5132;

}  // namespace

TEST_F(MenuBarTest, ThePointerHandsTheOpenMenuOverAndAPressOnItsTitleClosesIt) {
  wxUIActionSimulator input;
  std::vector<std::vector<int>> seen;
  std::vector<int> activate;
  Script script({
      [&] {
        seen.push_back(OpenMenus());
        input.MouseMove(Centre(kEdit) - wxPoint(4, 0));
      },
      [&] { input.MouseMove(Centre(kEdit)); },
      [&] {
        seen.push_back(OpenMenus());
        activate = {Title(kFile)->state(), Title(kEdit)->state()};
        input.MouseClick();  // on the open menu's own title
      },
      [&] { seen.push_back(OpenMenus()); },
  });
  input.MouseMove(Centre(kFile));
  PumpFor(100);
  input.MouseClick();
  Run(script);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::vector<int>{kFile});
  EXPECT_EQ(seen[1], std::vector<int>{kEdit});
  EXPECT_EQ(activate, (std::vector<int>{0, 1}));
  EXPECT_TRUE(seen[2].empty());

  // The next press opens a menu again at once.
  std::vector<int> reopened;
  Script again({[&] {
    reopened = OpenMenus();
    input.Char(WXK_ESCAPE);
  }});
  input.MouseClick();
  Run(again);
  EXPECT_EQ(reopened, std::vector<int>{kEdit});
}

TEST_F(MenuBarTest, EscapeClosesTheMenuAndTheTitleTurnsNormalWhenThePointerLeaves) {
  wxUIActionSimulator input;
  std::vector<int> open;
  Script script({[&] {
    open = OpenMenus();
    input.Char(WXK_ESCAPE);
  }});
  input.MouseMove(Centre(kHelp));
  PumpFor(100);
  input.MouseClick();
  Run(script);
  EXPECT_EQ(open, std::vector<int>{kHelp});
  input.MouseMove(Title(kHelp)->ClientToScreen(wxPoint(0, 0)) + wxPoint(0, 200));
  PumpFor(300);
  EXPECT_EQ(Title(kHelp)->state(), 0);
}
