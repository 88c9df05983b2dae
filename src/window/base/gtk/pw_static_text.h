// A label over a skinned background: it draws the piece of its parent's
// picture under itself, then its text, in white unless told otherwise.
#ifndef TABFERRO_WINDOW_BASE_GTK_PW_STATIC_TEXT_H
#define TABFERRO_WINDOW_BASE_GTK_PW_STATIC_TEXT_H

#include <wx/generic/stattextg.h>

#include "window/base/gtk/pw_background_piece.h"

class PwStaticTextBase : public wxGenericStaticText {
 public:
  // Lent by the parent, which keeps it alive; set right after Create.
  void SetBg(wxBitmap* bg) { bg_ = bg; }
  bool HasTransparentBackground() override { return true; }

 protected:
  wxBitmap* bg_ = nullptr;
};

class PwStaticText : public PwStaticTextBase {
 public:
  PwStaticText();
  void OnEraseBackground(wxEraseEvent& event);

  const PwBackgroundPiece& piece() const { return piece_; }

 private:
  PwBackgroundPiece piece_;

  wxDECLARE_DYNAMIC_CLASS(PwStaticText);
  wxDECLARE_EVENT_TABLE();
};

#endif
