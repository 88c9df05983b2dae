// Shows a window's new tooltip text under a pointer that has stopped.
//
// GTK asks a widget for its tooltip only when the pointer moves over it:
// a text set while the pointer rests on a new part of the widget (another
// tile of the icon view) waited for one more move before it showed.
#ifndef TABFERRO_WINDOW_BASE_GTK_TOOLTIP_QUERY_H
#define TABFERRO_WINDOW_BASE_GTK_TOOLTIP_QUERY_H

class wxWindow;

class TooltipQuery {
 public:
  // Asks GTK for the tooltip at the pointer now, as a pointer move does.
  static void Trigger(wxWindow* window);
};

#endif
