#include "keyboard_driver.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <vector>

#include "event_pump.h"

KeyboardDriver::KeyboardDriver() : display_(XOpenDisplay(nullptr)) {}

KeyboardDriver::~KeyboardDriver() {
  if (display_) XCloseDisplay(display_);
}

void KeyboardDriver::Press(std::initializer_list<unsigned long> keys) {
  std::vector<unsigned> codes;
  for (unsigned long key : keys) codes.push_back(XKeysymToKeycode(display_, key));
  for (unsigned code : codes) {
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
    PumpFor(20);
  }
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
    XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  }
  XFlush(display_);
  PumpFor(100);
}
