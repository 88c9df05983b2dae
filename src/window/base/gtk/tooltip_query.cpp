#include "window/base/gtk/tooltip_query.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void TooltipQuery::Trigger(wxWindow* window) {
  GtkWidget* widget = window ? window->GetHandle() : nullptr;
  if (widget) gtk_tooltip_trigger_tooltip_query(gtk_widget_get_display(widget));
}
