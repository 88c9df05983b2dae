// A thin skinned strip along an edge or in a corner of a
// KTResizableFrameBase; dragging it resizes the frame from that edge or
// corner. Its picture is the panel's background bitmap, set by the owner.
//
// The drag is handed to the window manager on the first motion after the
// press (WindowManagerDrag), which keeps the frame's minimum size; only
// where that cannot be does the strip resize the frame itself, keeping the
// opposite corner (the anchor) in place.
#ifndef TABFERRO_WINDOW_BASE_KT_BORDER_H
#define TABFERRO_WINDOW_BASE_KT_BORDER_H

#include "window/base/skin_panel.h"

class KTResizableFrameBase;

class KTBorder : public SkinPanel {
 public:
  enum Direction {
    kTopLeft = 0,
    kTop = 1,
    kTopRight = 2,
    kLeft = 3,
    kRight = 4,
    kBottomLeft = 5,
    kBottom = 6,
    kBottomRight = 7
  };

  KTBorder() {}
  KTBorder(int direction, wxWindow* parent, const wxSize& size);

  void set_frame(KTResizableFrameBase* frame) { frame_ = frame; }
  void set_active(bool active) { active_ = active; }
  int direction() const { return direction_; }
  // A strip is for the pointer only: Tab passes it by.
  bool AcceptsFocusFromKeyboard() const override { return false; }
  // A maximized frame keeps its strips as a plain frame: no resize cursor.
  void KTShowResizable(bool resizable);

  // Where a drag from this strip puts the frame, for a frame that had
  // position and size at the press and now has current_size, with the
  // pointer at mouse.
  static wxRect KTResizedRect(int direction, const wxRect& at_press, const wxSize& current_size,
                              const wxPoint& mouse);

 private:
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnMouseMove(wxMouseEvent& event);

  KTResizableFrameBase* frame_ = nullptr;
  bool active_ = false;
  int direction_ = kTopLeft;
  wxRect at_press_;
  wxPoint pressed_at_;

  wxDECLARE_DYNAMIC_CLASS(KTBorder);
  wxDECLARE_EVENT_TABLE();
};

#endif
