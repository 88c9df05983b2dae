#include "window/base/gtk/pw_static_text.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/rawbmp.h>

#include "window_fixture.h"

namespace {

// A background whose every pixel tells where it lies: red = x, green = y.
wxBitmap Numbered(int width, int height) {
  wxImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, x % 256, y % 256, 7);
  }
  return wxBitmap(image);
}

}  // namespace

// The label shows exactly the background's pixels under itself, cut only up
// to the picture's edge, and cut again when it moves.
TEST(PwStaticTextTest, DrawsThePieceOfTheBackgroundUnderItself) {
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "statics", wxDefaultPosition, wxSize(400, 300));
  wxBitmap background = Numbered(300, 200);
  PwStaticText* label = new PwStaticText;
  label->Create(frame, wxID_ANY, "label", wxPoint(30, 40), wxSize(100, 20));
  label->SetBg(&background);
  const struct {
    wxPoint at;
    int drawn_width;  // the rest of the control is left alone
  } cases[] = {{{30, 40}, 100}, {{31, 40}, 100}, {{250, 40}, 50}};
  PwBackgroundPiece piece;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.x);
    label->Move(c.at);
    wxBitmap target(100, 20);
    {
      wxMemoryDC dc(target);
      dc.SetBackground(*wxBLUE_BRUSH);
      dc.Clear();
      piece.Draw(label, &background, dc);
      EXPECT_EQ(piece.rect(), wxRect(c.at, wxSize(100, 20)));
    }
    const wxImage drawn = target.ConvertToImage();
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(c.drawn_width - 1, 19), wxPoint(10, 7)}) {
      EXPECT_EQ(drawn.GetRed(p.x, p.y), (c.at.x + p.x) % 256) << p.x << "," << p.y;
      EXPECT_EQ(drawn.GetGreen(p.x, p.y), c.at.y + p.y) << p.x << "," << p.y;
    }
    if (c.drawn_width < 100) {
      EXPECT_EQ(drawn.GetBlue(99, 10), 255);
    }
  }
  frame->Destroy();
}
