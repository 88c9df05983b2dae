// A picture over a skinned background: the piece of its parent's picture
// under itself, then its own picture with its transparency.
#ifndef TABFERRO_WINDOW_BASE_GTK_PW_STATIC_BITMAP_H
#define TABFERRO_WINDOW_BASE_GTK_PW_STATIC_BITMAP_H

#include <wx/generic/statbmpg.h>

#include "window/base/gtk/pw_background_piece.h"

class PwStaticBitmapBase : public wxGenericStaticBitmap {
 public:
  // Lent by the parent, which keeps it alive; set right after Create.
  void SetBg(wxBitmap* bg) { bg_ = bg; }
  bool HasTransparentBackground() override { return true; }

 protected:
  wxBitmap* bg_ = nullptr;
};

class PwStaticBitmap : public PwStaticBitmapBase {
 public:
  PwStaticBitmap();
  void OnEraseBackground(wxEraseEvent& event);

 private:
  PwBackgroundPiece piece_;

  wxDECLARE_DYNAMIC_CLASS(PwStaticBitmap);
  wxDECLARE_EVENT_TABLE();
};

#endif
