#include "window/base/gtk/accessible_name.h"

#include <gtk/gtk.h>
#include <wx/control.h>
#include <wx/window.h>

namespace {

AtkRole AtkRoleOf(AccessibleName::Role role) {
  switch (role) {
    case AccessibleName::kMenu:
      return ATK_ROLE_MENU;
    case AccessibleName::kMenuBar:
      return ATK_ROLE_MENU_BAR;
    case AccessibleName::kButton:
      break;
  }
  return ATK_ROLE_PUSH_BUTTON;
}

}  // namespace

void AccessibleName::Set(wxWindow* window, const wxString& name, Role role) {
  GtkWidget* widget = window ? window->GetHandle() : nullptr;
  if (!widget) return;
  AtkObject* accessible = gtk_widget_get_accessible(widget);
  if (!accessible) return;
  atk_object_set_name(accessible, wxControl::RemoveMnemonics(name).utf8_str());
  atk_object_set_role(accessible, AtkRoleOf(role));
}
