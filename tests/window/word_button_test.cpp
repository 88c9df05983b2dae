#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "window/base/pw_word_button.h"
#include "window_fixture.h"

namespace {

class WordButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "word button");
    button_ = new PwWordButton;
    button_->Create(frame_, 77, wxPoint(10, 5));
    wxBitmap normal(100, 30);
    wxBitmap current;
    wxBitmap pressed(100, 30);
    button_->SetStatusBitmap(normal, 12, 6, current, pressed);
    button_->SetBackgroundColour(*wxBLACK);
  }
  void TearDown() override { frame_->Destroy(); }

  int TextWidth(const wxString& text) {
    wxMemoryDC dc;
    dc.SetFont(button_->GetFont());
    return dc.GetTextExtent(text).x;
  }

  wxFrame* frame_;
  PwWordButton* button_;
};

}  // namespace

TEST_F(WordButtonTest, TheMiddleStretchesToTheLabelAndTheEndsKeepTheirSize) {
  button_->SetText("Export", *wxNORMAL_FONT);
  const int width = TextWidth("Export");
  EXPECT_EQ(button_->GetSize(), wxSize(12 + width + 82, 30));
  button_->SetText("Exportieren", *wxNORMAL_FONT);
  EXPECT_EQ(button_->GetSize().x, 12 + TextWidth("Exportieren") + 82);
}

TEST_F(WordButtonTest, AClickNeedsPressAndReleaseOnTheButton) {
  button_->SetText("Export", *wxNORMAL_FONT);
  int clicks = 0;
  button_->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) {
    EXPECT_EQ(event.GetId(), 77);
    ++clicks;
  });
  auto send = [&](wxEventType type) {
    wxMouseEvent event(type);
    event.SetEventObject(button_);
    button_->ProcessWindowEvent(event);
  };
  send(wxEVT_ENTER_WINDOW);
  EXPECT_EQ(button_->state(), 1);
  send(wxEVT_LEFT_DOWN);
  send(wxEVT_LEFT_UP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button_->state(), 3);

  // Pressed, then the pointer leaves and the button is released elsewhere.
  send(wxEVT_LEFT_DOWN);
  send(wxEVT_LEAVE_WINDOW);
  send(wxEVT_LEFT_UP);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button_->state(), 4);

  button_->Disable();
  EXPECT_EQ(button_->state(), 6);
  EXPECT_FALSE(button_->IsEnabled());
  button_->Enable();
  EXPECT_EQ(button_->state(), 0);
}
