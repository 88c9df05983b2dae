// Dragging a window by a part of it that is not a system caption: the
// about box by its picture, the main window by its title bar. The window
// that receives the mouse forwards its left-down, motion and left-up events
// here, with one wxPoint of its own that keeps the grab between them.
//
// Once the pointer has moved past the drag threshold with the button down,
// the move is handed to the window manager (WindowManagerDrag), which works
// on X11 and on Wayland alike; a press and release without moving, and a
// double-click, stay clicks. Only where no hand-off is possible does the
// program move the window itself, under its mouse capture.
#ifndef TABFERRO_WINDOW_BASE_PW_WINDOW_MOVE_H
#define TABFERRO_WINDOW_BASE_PW_WINDOW_MOVE_H

#include <wx/event.h>
#include <wx/gdicmn.h>

class wxWindow;

class PwWindowMove {
 public:
  // The source captures the mouse; offset becomes the pointer's screen
  // position minus the target's position.
  static void CallOnLeftDown2(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                              wxPoint& offset);
  // A drag by the source moves the target with the pointer.
  static void CallOnMotion2(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                            wxPoint& offset);
  // Releases the source's capture.
  static void CallOnLeftUp2(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                            wxPoint& offset);

  // The step of a drag shared with the title bar. For a motion with the
  // left button down while the source holds the capture: past the drag
  // threshold, hands the move to the window manager and returns false, or,
  // where that cannot be, returns true with the target's new top-left
  // corner in to. Every other event returns false.
  static bool KTDragMotion(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                           const wxPoint& offset, wxPoint* to);
};

#endif
