// The piece of a parent's background picture that lies under a control:
// cut again only when the control moves or changes size, and drawn as the
// control's background so that only its text or picture shows over the
// skin.
#ifndef TABFERRO_WINDOW_BASE_GTK_PW_BACKGROUND_PIECE_H
#define TABFERRO_WINDOW_BASE_GTK_PW_BACKGROUND_PIECE_H

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

class PwBackgroundPiece {
 public:
  // Draws the part of bg under control at (0, 0) of dc. A control past the
  // picture's edge gets the piece up to the edge; without a picture
  // nothing is drawn.
  void Draw(const wxWindow* control, const wxBitmap* bg, wxDC& dc);

  const wxRect& rect() const { return rect_; }

 private:
  wxRect rect_;  // where the control was when the piece was cut
  wxBitmap piece_;
};

#endif
