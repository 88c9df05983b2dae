// Help's "Check for Update": looks the newest version up at the address
// file's update page without holding up the window, and tells the user
// the answer, offering the download page when a newer version is out.
#ifndef TABFERRO_WINDOW_UPDATE_CHECK_H
#define TABFERRO_WINDOW_UPDATE_CHECK_H

#include <wx/string.h>

class wxWindow;

class UpdateCheck {
 public:
  // The answer reaches the top window as wxEVT_CHECK_FOR_UPDATE.
  static void Start();
  // latest: the newest version found, empty when the lookup failed.
  static void ShowAnswer(wxWindow* parent, const wxString& latest);
};

#endif
