// GTK says that a window's scale changed (it went to a screen of another
// scale, or its screen's scale was changed) through the widget's
// scale-factor; wxWidgets 3.2 on GTK sends no wxEVT_DPI_CHANGED for it.
// The watch sends that event to the window and every window inside it, as
// wxWidgets does elsewhere, so pictures composed for one scale are made
// again for the new one.
#ifndef TABFERRO_WINDOW_BASE_SCALE_CHANGE_WATCH_H
#define TABFERRO_WINDOW_BASE_SCALE_CHANGE_WATCH_H

class wxWindow;

class ScaleChangeWatch {
 public:
  // Watches the realized top-level window; once is enough.
  static void Attach(wxWindow* top_level);
};

#endif
