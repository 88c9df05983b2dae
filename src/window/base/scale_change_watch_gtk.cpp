#include <gtk/gtk.h>
#include <wx/event.h>
#include <wx/window.h>

#include "window/base/scale_change_watch.h"

namespace {

const char kScaleKey[] = "tabferro-scale";
const int kPointsPerInch = 96;

// Children first: a window that lays out its children then has their new
// sizes.
void Send(wxWindow* window, int old_scale, int new_scale) {
  for (wxWindow* child : window->GetChildren()) {
    if (!child->IsTopLevel()) Send(child, old_scale, new_scale);
  }
  wxDPIChangedEvent event(wxSize(old_scale, old_scale) * kPointsPerInch,
                          wxSize(new_scale, new_scale) * kPointsPerInch);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

void OnScaleFactor(GtkWidget* widget, GParamSpec*, gpointer data) {
  const int old_scale = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kScaleKey));
  const int new_scale = gtk_widget_get_scale_factor(widget);
  if (new_scale == old_scale) return;
  g_object_set_data(G_OBJECT(widget), kScaleKey, GINT_TO_POINTER(new_scale));
  Send(static_cast<wxWindow*>(data), old_scale, new_scale);
}

}  // namespace

void ScaleChangeWatch::Attach(wxWindow* top_level) {
  GtkWidget* widget = top_level ? top_level->GetHandle() : nullptr;
  if (!widget || g_object_get_data(G_OBJECT(widget), kScaleKey)) return;
  g_object_set_data(G_OBJECT(widget), kScaleKey,
                    GINT_TO_POINTER(gtk_widget_get_scale_factor(widget)));
  // The handler goes with the widget, which goes with the window.
  g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(OnScaleFactor), top_level);
}
