#include "window/base/button_keys.h"

#include <wx/event.h>

bool ButtonKeys::Presses(const wxKeyEvent& key) {
  const int code = key.GetKeyCode();
  return !key.HasAnyModifiers() &&
         (code == WXK_SPACE || code == WXK_RETURN || code == WXK_NUMPAD_ENTER);
}
