#include "pointer_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "event_pump.h"

PointerDriver::PointerDriver() : display_(XOpenDisplay(nullptr)) {}

PointerDriver::~PointerDriver() {
  if (display_) XCloseDisplay(display_);
}

void PointerDriver::Settle(int ms) {
  XFlush(display_);
  PumpFor(ms);
}

void PointerDriver::MoveTo(const wxPoint& at) {
  XTestFakeMotionEvent(display_, -1, at.x, at.y, CurrentTime);
  Settle(20);
}

void PointerDriver::Button(bool down) {
  XTestFakeButtonEvent(display_, 1, down, CurrentTime);
  Settle(40);
}

void PointerDriver::Drag(const wxPoint& from, const wxPoint& to) {
  MoveTo(from);
  Button(true);
  const int steps = 12;
  MoveTo(from + (to - from) / steps);
  // As a hand takes its time: the program sees the drag start and hands
  // it to the window manager before the pointer goes on.
  Settle(300);
  for (int i = 2; i <= steps; ++i) MoveTo(from + (to - from) * i / steps);
  Button(false);
  // Past the double-click time: the next press starts a new gesture.
  Settle(500);
}

void PointerDriver::Click(const wxPoint& at) {
  MoveTo(at);
  Button(true);
  Button(false);
}

void PointerDriver::DoubleClick(const wxPoint& at) {
  MoveTo(at);
  for (bool down : {true, false, true, false}) {
    XTestFakeButtonEvent(display_, 1, down, CurrentTime);
    Settle(30);
  }
  // Past the double-click time, so that the next click is not a third.
  Settle(500);
}

void PointerDriver::MaximizeByWindowManager(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] =
      static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  Settle(50);
}
