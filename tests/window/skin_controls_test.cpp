// The skinned controls on their own: button states and clicks, the title
// bar's layout, the frame's outline and the border strips' geometry.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/region.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "window/base/kt_border.h"
#include "window/base/kt_button.h"
#include "window/base/kt_resizable_frame_base.h"
#include "window/base/kt_title_bar.h"
#include "window/base/pw_bitmap_button.h"
#include "window_fixture.h"

namespace {

class SkinControlsTest : public testing::Test {
 protected:
  void SetUp() override { frame_ = new wxFrame(nullptr, wxID_ANY, "skin controls"); }
  void TearDown() override { frame_->Destroy(); }

  static wxBitmapBundle Picture(int width = 20, int height = 20) {
    return wxBitmapBundle(wxBitmap(width, height));
  }
  // Sends mouse events named by letters: e enter, l leave, d left down,
  // u left up, c double-click. Returns the clicks received.
  int Send(wxWindow* window, const std::string& events) {
    clicks_ = 0;
    window->Bind(wxEVT_BUTTON, &SkinControlsTest::OnClick, this);
    for (char letter : events) {
      const wxEventType type = letter == 'e'   ? wxEVT_ENTER_WINDOW
                               : letter == 'l' ? wxEVT_LEAVE_WINDOW
                               : letter == 'd' ? wxEVT_LEFT_DOWN
                               : letter == 'u' ? wxEVT_LEFT_UP
                                               : wxEVT_LEFT_DCLICK;
      wxMouseEvent event(type);
      event.SetEventObject(window);
      window->ProcessWindowEvent(event);
    }
    window->Unbind(wxEVT_BUTTON, &SkinControlsTest::OnClick, this);
    return clicks_;
  }
  void OnClick(wxCommandEvent& event) {
    EXPECT_EQ(event.GetId(), static_cast<wxWindow*>(event.GetEventObject())->GetId());
    ++clicks_;
  }

  int clicks_ = 0;
  wxFrame* frame_;
};

}  // namespace

TEST_F(SkinControlsTest, AKTButtonClicksOnlyWhenPressAndReleaseStayOnIt) {
  const struct {
    const char* events;
    int clicks;
    int state;
  } cases[] = {
      {"edu", 1, KTButton::kOver},
      // Pressed, dragged off and released outside.
      {"edlu", 0, KTButton::kAway},
      // Pressed, dragged off and back: the state is "over" again.
      {"edleu", 0, KTButton::kOver},
      {"e", 0, KTButton::kOver},
      {"edul", 1, KTButton::kAway},
  };
  for (const auto& c : cases) {
    KTButton* button = new KTButton(wxBitmapBundle(), Picture(), Picture(), Picture(), frame_,
                                    10001, wxDefaultPosition);
    EXPECT_EQ(Send(button, c.events), c.clicks) << c.events;
    EXPECT_EQ(button->mouse_state(), c.state) << c.events;
    EXPECT_EQ(button->GetSize(), wxSize(20, 20));
    button->Destroy();
  }
}

TEST_F(SkinControlsTest, AHiddenKTButtonComesBackInItsNormalLook) {
  KTButton* button = new KTButton(wxBitmapBundle(), Picture(), Picture(), Picture(), frame_, 10002,
                                  wxDefaultPosition);
  Send(button, "ed");
  button->Hide();
  button->Show();
  EXPECT_EQ(button->mouse_state(), KTButton::kAway);
}

TEST_F(SkinControlsTest, APwBitmapButtonFollowsItsStateTable) {
  const struct {
    const char* events;
    int clicks;
    int state;
  } cases[] = {
      {"", 0, 0},     {"e", 0, 1},  {"ed", 0, 2},  {"edu", 1, 3}, {"edul", 1, 4},
      {"edlu", 0, 4}, {"ec", 0, 2}, {"ecu", 1, 3}, {"u", 0, 0},   {"edudu", 2, 3},
  };
  for (const auto& c : cases) {
    PwBitmapButton* button = new PwBitmapButton(frame_, 77, wxDefaultPosition, wxSize(20, 20));
    button->set_normal_bitmap(Picture());
    EXPECT_EQ(Send(button, c.events), c.clicks) << c.events;
    EXPECT_EQ(button->state(), c.state) << c.events;
    button->Destroy();
  }
  PwBitmapButton* button = new PwBitmapButton(frame_, 78);
  button->Disable();
  EXPECT_EQ(button->state(), 6);
  EXPECT_FALSE(button->IsEnabled());
  button->Enable();
  EXPECT_EQ(button->state(), 0);
}

TEST_F(SkinControlsTest, TheTitleBarPlacesItsBoxesFromTheRight) {
  KTTitleBar* bar = new KTTitleBar(
      KTTitleBar::kShowIcon | KTTitleBar::kCentreVertically, wxBitmapBundle(), Picture(16, 16),
      {Picture(), {}, {}}, {Picture(), {}, {}}, {Picture(), {}, {}}, {Picture(), {}, {}}, frame_,
      wxID_ANY, "Title", wxDefaultPosition, wxSize(400, 20), wxSize(5, 5), wxSize(5, 5), 5, 0);
  bar->SetSize(400, 20);
  bar->KTLayoutControl();
  EXPECT_EQ(bar->button(KTTitleBar::kCloseId)->GetPosition(), wxPoint(375, 0));
  EXPECT_EQ(bar->button(KTTitleBar::kMaximizeId)->GetPosition(), wxPoint(355, 0));
  EXPECT_EQ(bar->button(KTTitleBar::kRestoreId)->GetPosition(), wxPoint(355, 0));
  EXPECT_EQ(bar->button(KTTitleBar::kMinimizeId)->GetPosition(), wxPoint(335, 0));
  EXPECT_EQ(bar->title_label()->GetPosition().x, 5 + 16 + 5);
  EXPECT_FALSE(bar->button(KTTitleBar::kRestoreId)->IsShown());
  bar->KTShowMaximized(true);
  EXPECT_TRUE(bar->button(KTTitleBar::kRestoreId)->IsShown());
  EXPECT_FALSE(bar->button(KTTitleBar::kMaximizeId)->IsShown());
}

TEST_F(SkinControlsTest, TheOutlineHasRoundedTopCornersOfRadiusEight) {
  const wxRegion top = KTResizableFrameBase::RoundRectRegion(wxSize(100, 50), false, 8);
  const wxRegion all = KTResizableFrameBase::RoundRectRegion(wxSize(100, 50), true, 8);
  const struct {
    int x, y;
    bool in_top, in_all;
  } points[] = {
      {0, 0, false, false},    {4, 0, false, false}, {5, 0, true, true},    {94, 0, true, true},
      {95, 0, false, false},   {0, 2, false, false}, {0, 7, true, true},    {99, 7, true, true},
      {50, 25, true, true},    {0, 49, true, false}, {99, 49, true, false}, {5, 49, true, true},
      {100, 25, false, false},
  };
  for (const auto& p : points) {
    EXPECT_EQ(top.Contains(p.x, p.y) == wxInRegion, p.in_top) << p.x << "," << p.y;
    EXPECT_EQ(all.Contains(p.x, p.y) == wxInRegion, p.in_all) << p.x << "," << p.y;
  }
}

TEST_F(SkinControlsTest, ABorderKeepsTheOppositeCornerInPlace) {
  const wxRect frame(100, 100, 600, 400);
  const struct {
    int direction;
    wxPoint mouse;
    wxRect expected;
  } cases[] = {
      {KTBorder::kTopLeft, {120, 130}, {120, 130, 580, 370}},
      {KTBorder::kTop, {400, 50}, {100, 50, 600, 450}},
      {KTBorder::kTopRight, {800, 50}, {100, 50, 700, 450}},
      {KTBorder::kLeft, {50, 300}, {50, 100, 650, 400}},
      {KTBorder::kRight, {800, 300}, {100, 100, 700, 400}},
      {KTBorder::kBottomLeft, {50, 600}, {50, 100, 650, 500}},
      {KTBorder::kBottom, {400, 600}, {100, 100, 600, 500}},
      {KTBorder::kBottomRight, {800, 600}, {100, 100, 700, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KTBorder::KTResizedRect(c.direction, frame, frame.GetSize(), c.mouse), c.expected)
        << "direction " << c.direction;
  }
}

TEST_F(SkinControlsTest, TheFrameRefusesASizeBelowItsMinimumOrAPlaceOffTheScreen) {
  KTResizableFrameBase* frame = new KTResizableFrameBase(nullptr, wxID_ANY, "shaped");
  frame->SetMinSize(wxSize(300, 200));
  frame->SetSize(wxRect(50, 50, 400, 300));
  const wxRect start = frame->GetRect();
  frame->KTUpdateSize(wxPoint(60, 60), wxSize(299, 300));
  frame->KTUpdateSize(wxPoint(60, 60), wxSize(400, 199));
  frame->KTUpdateSize(wxPoint(-1, 60), wxSize(400, 300));
  frame->KTUpdatePosition(wxPoint(10, -5));
  EXPECT_EQ(frame->GetRect(), start);
  frame->KTUpdateSize(wxPoint(60, 70), wxSize(300, 200));
  EXPECT_EQ(frame->GetRect(), wxRect(60, 70, 300, 200));
  frame->Destroy();
}
