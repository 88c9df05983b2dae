// The X server's pointer, moved and pressed through XTest as a user's hand
// would, with the program's events handled between the steps.
#ifndef TABFERRO_TESTS_WINDOW_POINTER_DRIVER_H
#define TABFERRO_TESTS_WINDOW_POINTER_DRIVER_H

#include <wx/gdicmn.h>

struct _XDisplay;

class PointerDriver {
 public:
  PointerDriver();
  ~PointerDriver();
  PointerDriver(const PointerDriver&) = delete;
  PointerDriver& operator=(const PointerDriver&) = delete;

  void MoveTo(const wxPoint& at);
  void Button(bool down);
  // Press at from, move there in steps, release.
  void Drag(const wxPoint& from, const wxPoint& to);
  void Click(const wxPoint& at);
  void DoubleClick(const wxPoint& at);
  // Asks the window manager to maximize the top-level X window, as a
  // desktop's pager or shortcut does.
  void MaximizeByWindowManager(unsigned long window);

 private:
  void Settle(int ms);

  _XDisplay* display_;
};

#endif
