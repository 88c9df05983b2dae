// The skin's focus indicator. The controls the program draws itself draw a
// ring in the accent colour just inside their edge while they have the
// keyboard (on the accent-coloured Export button, a light one). The
// toolkit's own controls, whose theme marks the focus only faintly, get the
// same ring: buttons through a style sheet, lists and the tree drawn over.
#ifndef TABFERRO_WINDOW_BASE_FOCUS_RING_H
#define TABFERRO_WINDOW_BASE_FOCUS_RING_H

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

class FocusRing {
 public:
  static wxColour Accent();
  static void Draw(wxDC& dc, const wxRect& rect, const wxColour& colour = Accent());
  // For a control wx draws itself over a GTK container (the tree): the
  // ring over its edge while it has the keyboard.
  static void Attach(wxWindow* window);
  // For the toolkit's controls of every window; once, on the main thread.
  static void Install();
};

#endif
