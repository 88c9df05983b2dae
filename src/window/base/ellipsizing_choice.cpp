#include "window/base/ellipsizing_choice.h"

#include <gtk/gtk.h>

EllipsizingChoice::EllipsizingChoice(wxWindow* parent, int id, long style, const wxString& name)
    : wxChoice(parent, id, wxDefaultPosition, wxDefaultSize, 0, nullptr, style, wxDefaultValidator,
               name) {
  // GTK asks for the width of the longest item unless its text may end in
  // an ellipsis; the pop-up list keeps asking for the whole text.
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(GetHandle()));
  for (GList* cell = cells; cell; cell = cell->next) {
    if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) {
      g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    }
  }
  g_list_free(cells);
  g_signal_connect(GetHandle(), "notify::popup-shown", G_CALLBACK(OnPopupShown), this);
  // The keyboard is on GTK's button inside the control, which the toolkit
  // does not know: Tab and Shift+Tab would follow GTK's order of the
  // window's widgets instead of the window's own.
  Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& key) {
    if (key.GetKeyCode() != WXK_TAB || (key.GetModifiers() & ~wxMOD_SHIFT) != 0) {
      key.Skip();
      return;
    }
    Navigate(key.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
  });
}

wxSize EllipsizingChoice::DoGetBestSize() const {
  GtkRequisition minimum;
  gtk_widget_get_preferred_size(GetHandle(), &minimum, nullptr);
  return wxSize(minimum.width, minimum.height);
}

void EllipsizingChoice::OnPopupShown(GtkWidget* widget, GParamSpec*, EllipsizingChoice* self) {
  gboolean shown = FALSE;
  g_object_get(widget, "popup-shown", &shown, nullptr);
  if (!shown) return;
  self->chosen_when_opened_ = self->GetSelection();
  // The combo box's list is a menu attached to it, whose "menu-activate"
  // comes for every entry chosen, the one already chosen as well. Where
  // GTK shows the list otherwise, a re-pick stays unreported.
  GList* menus = gtk_menu_get_for_attach_widget(widget);
  GtkWidget* menu = menus ? GTK_WIDGET(menus->data) : nullptr;
  if (menu && menu != self->menu_ && g_signal_lookup("menu-activate", G_OBJECT_TYPE(menu)) != 0) {
    g_signal_connect_after(menu, "menu-activate", G_CALLBACK(OnMenuActivate), self);
    self->menu_ = menu;
  }
}

void EllipsizingChoice::OnMenuActivate(GtkWidget*, const char*, EllipsizingChoice* self) {
  const int chosen = self->GetSelection();
  // Another entry: GTK has reported the change itself.
  if (chosen == wxNOT_FOUND || chosen != self->chosen_when_opened_) return;
  wxCommandEvent event(wxEVT_CHOICE, self->GetId());
  event.SetInt(chosen);
  event.SetString(self->GetString(chosen));
  event.SetEventObject(self);
  self->HandleWindowEvent(event);
}
