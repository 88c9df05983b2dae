// A link over a skinned background: the piece of its parent's picture under
// itself, then the link in its link colours.
#ifndef TABFERRO_WINDOW_BASE_GTK_PW_HYPERLINK_CTRL_H
#define TABFERRO_WINDOW_BASE_GTK_PW_HYPERLINK_CTRL_H

#include <wx/hyperlink.h>

#include "window/base/gtk/pw_background_piece.h"

class PwHyperLinkCtrlBase : public wxGenericHyperlinkCtrl {
 public:
  // Lent by the parent, which keeps it alive; set right after Create.
  void SetBg(wxBitmap* bg) { bg_ = bg; }
  bool HasTransparentBackground() override { return true; }

 protected:
  wxBitmap* bg_ = nullptr;
};

class PwHyperLinkCtrl : public PwHyperLinkCtrlBase {
 public:
  PwHyperLinkCtrl();
  void OnEraseBackground(wxEraseEvent& event);

 private:
  PwBackgroundPiece piece_;

  wxDECLARE_DYNAMIC_CLASS(PwHyperLinkCtrl);
  wxDECLARE_EVENT_TABLE();
};

#endif
