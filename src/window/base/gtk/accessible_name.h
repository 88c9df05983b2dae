// Names a control for screen readers, in the current language. wxWidgets
// on GTK has no accessibility interface of its own; the controls the
// program draws itself would reach GTK's accessibility layer (ATK) as
// unnamed panels. The name and role go on the ATK object of the control's
// GTK widget; a caller sets them again when the language changes.
#ifndef TABFERRO_WINDOW_BASE_GTK_ACCESSIBLE_NAME_H
#define TABFERRO_WINDOW_BASE_GTK_ACCESSIBLE_NAME_H

#include <wx/string.h>

class wxWindow;

class AccessibleName {
 public:
  enum Role { kButton, kMenu, kMenuBar };

  // A "&" marking a mnemonic is left out of the name.
  static void Set(wxWindow* window, const wxString& name, Role role = kButton);
};

#endif
