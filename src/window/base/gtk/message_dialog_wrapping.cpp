#include "window/base/gtk/message_dialog_wrapping.h"

#include <gtk/gtk.h>

namespace {

// The width GTK gives a message box's text when it may wrap, in characters.
constexpr int kMaxWidthChars = 60;

void (*g_toolkit_show)(GtkWidget*) = nullptr;

// Stands in for the message box class's own "show", which sizes the box:
// an emission hook or a handler of "show" would run only after it.
void ShowWrapped(GtkWidget* dialog) {
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* child = children; child; child = child->next) {
    if (!GTK_IS_LABEL(child->data)) continue;
    GtkLabel* label = GTK_LABEL(child->data);
    gtk_label_set_line_wrap(label, TRUE);
    gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
    if (gtk_label_get_max_width_chars(label) < 0) {
      gtk_label_set_max_width_chars(label, kMaxWidthChars);
    }
  }
  g_list_free(children);
  g_toolkit_show(dialog);
}

}  // namespace

void MessageDialogWrapping::Install() {
  if (g_toolkit_show) return;
  // Kept for the whole run: the class must stay as changed.
  auto* message_dialog = GTK_WIDGET_CLASS(g_type_class_ref(GTK_TYPE_MESSAGE_DIALOG));
  g_toolkit_show = message_dialog->show;
  message_dialog->show = ShowWrapped;
}
