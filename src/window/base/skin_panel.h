// A panel that paints a theme picture, repeated from its top-left corner,
// behind its children, in the picture made for the panel's scale. (wx's
// own custom-background window steps by the bitmap's pixels, which at
// scale 2 leaves gaps between the tiles.)
#ifndef TABFERRO_WINDOW_BASE_SKIN_PANEL_H
#define TABFERRO_WINDOW_BASE_SKIN_PANEL_H

#include <wx/bmpbndl.h>
#include <wx/panel.h>

class SkinPanel : public wxPanel {
 public:
  // An empty picture leaves the panel's colour.
  void SetBackgroundBitmap(const wxBitmapBundle& picture);
  const wxBitmapBundle& background_bitmap() const { return background_; }

 private:
  void OnEraseBackground(wxEraseEvent& event);

  wxBitmapBundle background_;
};

#endif
