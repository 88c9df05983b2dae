#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "skin/image_util.h"
#include "window/about_dialog.h"
#include "window/base/gtk/pw_hyperlink_ctrl.h"
#include "window/base/gtk/pw_static_text.h"
#include "window_fixture.h"

namespace {

class AboutBoxTest : public WindowTest {
 protected:
  // Shows the box for real, runs act while it is on screen; ShowModal's
  // result.
  // Queued events wait while the box is up, so a timer acts on it.
  int WithAboutBox(const std::function<void(wxDialog*)>& act) {
    wxTimer timer;
    recorder_.set_answerer([&](wxDialog* dialog) -> int {
      EXPECT_NE(dynamic_cast<AboutDialog*>(dialog), nullptr);
      timer.Bind(wxEVT_TIMER, [dialog, act](wxTimerEvent&) { act(dialog); });
      timer.StartOnce(100);
      return wxID_NONE;  // shown
    });
    return AboutDialog::ShowAbout();
  }

  static void PressEscape(wxDialog* dialog) {
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = WXK_ESCAPE;
    key.SetEventObject(dialog);
    dialog->GetEventHandler()->ProcessEvent(key);
  }
};

}  // namespace

TEST_F(AboutBoxTest, ShowsTheProductAndTheLinkAndClosesThreeWays) {
  const struct {
    const char* way;
    std::function<void(wxDialog*)> close;
  } ways[] = {
      {"Ok", [](wxDialog* d) { ClickButton(d, wxID_OK); }},
      {"its close button", [](wxDialog* d) { ClickButton(d, AboutDialogBase::kCloseButtonId); }},
      {"Escape", [](wxDialog* d) { PressEscape(d); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    std::vector<wxString> texts;
    wxString link;
    wxPoint close_button;
    wxPoint minimize_button;
    wxString title;
    const int result = WithAboutBox([&](wxDialog* dialog) {
      title = dialog->GetTitle();
      for (wxWindow* child : dialog->GetChildren()) {
        if (auto* text = dynamic_cast<PwStaticText*>(child)) texts.push_back(text->GetLabel());
        if (auto* hyperlink = dynamic_cast<PwHyperLinkCtrl*>(child)) link = hyperlink->GetURL();
      }
      close_button = dialog->FindWindow(AboutDialogBase::kCloseButtonId)->GetPosition();
      minimize_button = dialog->FindWindow(AboutDialogBase::kMinimizeButtonId)->GetPosition();
      way.close(dialog);
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(title, "About");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Velorin Tabferro 2.1.35");
    EXPECT_TRUE(texts[1].Contains("Velorin")) << texts[1];
    EXPECT_EQ(link, "https://tabferro.example.org/");
    // Along the top edge of the theme's 400-pixel box, right to left.
    const int close_width =
        ImageUtil::GetBitmapResource("image/title/close_normal.png", wxBITMAP_TYPE_PNG).GetWidth();
    const int minimize_width =
        ImageUtil::GetBitmapResource("image/title/minimize_normal.png", wxBITMAP_TYPE_PNG)
            .GetWidth();
    EXPECT_EQ(close_button, wxPoint(400 - close_width - 4, 2));
    EXPECT_EQ(minimize_button, wxPoint(close_button.x - minimize_width - 1, 2));
  }
}
