// The keys that press a button that has the keyboard, as in GTK: Space and
// Enter, without modifiers.
#ifndef TABFERRO_WINDOW_BASE_BUTTON_KEYS_H
#define TABFERRO_WINDOW_BASE_BUTTON_KEYS_H

class wxKeyEvent;

class ButtonKeys {
 public:
  static bool Presses(const wxKeyEvent& key);
};

#endif
