// The X server's keyboard, pressed through XTest as a user's hand would,
// with the program's events handled between the steps.
#ifndef TABFERRO_TESTS_WINDOW_KEYBOARD_DRIVER_H
#define TABFERRO_TESTS_WINDOW_KEYBOARD_DRIVER_H

#include <initializer_list>

struct _XDisplay;

class KeyboardDriver {
 public:
  KeyboardDriver();
  ~KeyboardDriver();
  KeyboardDriver(const KeyboardDriver&) = delete;
  KeyboardDriver& operator=(const KeyboardDriver&) = delete;

  // Presses the keys (X key symbols) in order and releases them in
  // reverse: {XK_Control_L, XK_f} is Ctrl+F.
  void Press(std::initializer_list<unsigned long> keys);

 private:
  _XDisplay* display_;
};

#endif
