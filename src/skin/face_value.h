// Reading the face values: a key that the face file lacks gives the
// caller's fallback, so a broken skin still shows a usable window.
#ifndef TABFERRO_SKIN_FACE_VALUE_H
#define TABFERRO_SKIN_FACE_VALUE_H

#include <wx/colour.h>
#include <wx/gdicmn.h>

class FaceValue {
 public:
  static wxRect Rect(const char* key, const wxRect& fallback);
  // x, y and width as red, green and blue, each its low 8 bits.
  static wxColour Colour(const char* key, const wxColour& fallback);
  // The height as a point size.
  static int FontSize(const char* key, int fallback);
};

#endif
