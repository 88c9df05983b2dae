#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_WAYLAND
#include <gdk/gdkwayland.h>
#endif
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "window/base/window_manager_drag.h"

namespace {

GtkWindow* NativeWindow(wxWindow* window) {
  wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
  if (!top) return nullptr;
  GtkWidget* widget = static_cast<GtkWidget*>(top->GetHandle());
  if (!widget || !GTK_IS_WINDOW(widget) || !gtk_widget_get_realized(widget)) return nullptr;
  return GTK_WINDOW(widget);
}

// The time of the event being handled: the window manager refuses a drag
// that does not name the press or a later event.
guint32 EventTime() { return gtk_get_current_event_time(); }

}  // namespace

bool WindowManagerDrag::Available(wxWindow* window) { return NativeWindow(window) != nullptr; }

bool WindowManagerDrag::BeginMove(wxWindow* window, const wxPoint& pressed_at) {
  GtkWindow* native = NativeWindow(window);
  if (!native) return false;
  gtk_window_begin_move_drag(native, 1, pressed_at.x, pressed_at.y, EventTime());
  return true;
}

bool WindowManagerDrag::BeginResize(wxWindow* window, int direction, const wxPoint& pressed_at) {
  // The directions are numbered as GDK numbers the edges.
  static_assert(GDK_WINDOW_EDGE_NORTH_WEST == 0 && GDK_WINDOW_EDGE_NORTH == 1 &&
                    GDK_WINDOW_EDGE_NORTH_EAST == 2 && GDK_WINDOW_EDGE_WEST == 3 &&
                    GDK_WINDOW_EDGE_EAST == 4 && GDK_WINDOW_EDGE_SOUTH_WEST == 5 &&
                    GDK_WINDOW_EDGE_SOUTH == 6 && GDK_WINDOW_EDGE_SOUTH_EAST == 7,
                "border directions follow GdkWindowEdge");
  GtkWindow* native = NativeWindow(window);
  if (!native || direction < 0 || direction > 7) return false;
  gtk_window_begin_resize_drag(native, static_cast<GdkWindowEdge>(direction), 1, pressed_at.x,
                               pressed_at.y, EventTime());
  return true;
}

void WindowManagerDrag::AllowEveryAction(wxWindow* window) {
  GtkWindow* native = NativeWindow(window);
  if (!native) return;
  GdkWindow* window_of_gdk = gtk_widget_get_window(GTK_WIDGET(native));
  gdk_window_set_functions(window_of_gdk, GDK_FUNC_ALL);
  DrawsOwnFrame(window);
}

void WindowManagerDrag::DrawsOwnFrame(wxWindow* window) {
#ifdef GDK_WINDOWING_WAYLAND
  GtkWindow* native = NativeWindow(window);
  if (!native) return;
  // A compositor that would add its title bar and border (sway, KWin) is
  // told the window has its own.
  GdkWindow* window_of_gdk = gtk_widget_get_window(GTK_WIDGET(native));
  if (GDK_IS_WAYLAND_WINDOW(window_of_gdk)) gdk_wayland_window_announce_csd(window_of_gdk);
#else
  (void)window;
#endif
}

bool WindowManagerDrag::OnWayland() { return wxGetDisplayInfo().type == wxDisplayWayland; }
