#include "window/base/gtk/dialog_focus_return.h"

#include <gtk/gtk.h>

namespace {

// A window's last control that had the focus, kept on the window.
constexpr char kLastFocusKey[] = "tabferro-last-focus";
// A dialog's owner and the time of the event that closed it.
constexpr char kOwnerKey[] = "tabferro-focus-owner";

bool IsDialog(GtkWindow* window) {
  return gtk_window_get_window_type(window) == GTK_WINDOW_TOPLEVEL &&
         gtk_window_get_transient_for(window) != nullptr;
}

// GTK's "set-focus", for every window: the last control that had the focus
// is remembered, and a window losing its focus widget (an insensitive
// window does) keeps the memory.
gboolean OnSetFocus(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 2) return TRUE;
  GObject* window = static_cast<GObject*>(g_value_get_object(&values[0]));
  GObject* widget = static_cast<GObject*>(g_value_get_object(&values[1]));
  if (!GTK_IS_WINDOW(window) || !widget) return TRUE;
  g_object_set_data_full(window, kLastFocusKey, g_object_ref(widget), g_object_unref);
  return TRUE;
}

struct Return {
  GtkWindow* owner;
  guint32 time;
};

gboolean GiveBack(gpointer data) {
  Return* back = static_cast<Return*>(data);
  GtkWindow* owner = back->owner;
  // Another dialog over the owner takes the keyboard in its turn.
  bool covered = false;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (window != owner && gtk_widget_get_mapped(GTK_WIDGET(window)) && IsDialog(window) &&
        gtk_window_get_transient_for(window) == owner) {
      covered = true;
    }
  }
  g_list_free(windows);
  if (!covered && gtk_widget_get_mapped(GTK_WIDGET(owner))) {
    gtk_window_present_with_time(owner, back->time);
    auto* last = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(owner), kLastFocusKey));
    if (last && gtk_widget_get_toplevel(last) == GTK_WIDGET(owner) &&
        gtk_widget_is_sensitive(last) && gtk_widget_is_drawable(last)) {
      gtk_widget_grab_focus(last);
    } else if (!gtk_window_get_focus(owner)) {
      gtk_widget_child_focus(GTK_WIDGET(owner), GTK_DIR_TAB_FORWARD);
    }
  }
  g_object_unref(owner);
  delete back;
  return G_SOURCE_REMOVE;
}

// GtkWidget's "unmap", for every widget: when a dialog goes, its owner
// gets the keyboard back once the toolkit has made it sensitive again,
// which happens after the dialog is hidden.
gboolean OnUnmap(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  if (count < 1) return TRUE;
  GObject* object = static_cast<GObject*>(g_value_get_object(&values[0]));
  if (!GTK_IS_WINDOW(object) || !IsDialog(GTK_WINDOW(object))) return TRUE;
  GtkWindow* owner = gtk_window_get_transient_for(GTK_WINDOW(object));
  g_object_ref(owner);
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, GiveBack,
                  new Return{owner, gtk_get_current_event_time()}, nullptr);
  return TRUE;
}

}  // namespace

void DialogFocusReturn::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  // The classes must exist before their signals can be looked up.
  g_type_class_unref(g_type_class_ref(GTK_TYPE_WINDOW));
  g_signal_add_emission_hook(g_signal_lookup("set-focus", GTK_TYPE_WINDOW), 0, OnSetFocus, nullptr,
                             nullptr);
  g_signal_add_emission_hook(g_signal_lookup("unmap", GTK_TYPE_WIDGET), 0, OnUnmap, nullptr,
                             nullptr);
}
