// Moving and resizing a top-level window by handing the drag to the window
// manager (or the Wayland compositor), which follows the pointer until the
// button is released. A program cannot place its own window on Wayland, and
// on X11 the window manager then also snaps, keeps the size hints and
// shows its own feedback.
#ifndef TABFERRO_WINDOW_BASE_WINDOW_MANAGER_DRAG_H
#define TABFERRO_WINDOW_BASE_WINDOW_MANAGER_DRAG_H

#include <wx/gdicmn.h>

class wxWindow;

class WindowManagerDrag {
 public:
  // Whether the top-level window of window can be handed to the window
  // manager; where it cannot, the program moves the window itself.
  static bool Available(wxWindow* window);
  // Starts a move of window's top-level window with the left button;
  // pressed_at is where the button went down, in screen coordinates, so the
  // window keeps its place under the pointer. False when nothing started.
  static bool BeginMove(wxWindow* window, const wxPoint& pressed_at);
  // Starts a resize from an edge or corner: direction 0 top-left, 1 top,
  // 2 top-right, 3 left, 4 right, 5 bottom-left, 6 bottom, 7 bottom-right.
  static bool BeginResize(wxWindow* window, int direction, const wxPoint& pressed_at);
  // Tells the window manager that the window, which has no system frame,
  // may still be moved, resized, minimized, maximized and closed (without
  // this an X11 window manager refuses the resize and maximize hand-offs),
  // and a Wayland compositor that the window draws its own frame. For a
  // realized window.
  static void AllowEveryAction(wxWindow* window);
  // Tells a Wayland compositor that the top-level window draws its own
  // frame, so that it adds no title bar of its own (sway gives a floating
  // window one). Nothing on X11. For a realized window.
  static void DrawsOwnFrame(wxWindow* window);
  // True on a Wayland display, where top-level windows have no shape and
  // no position of their own.
  static bool OnWayland();
};

#endif
