// The installation folder and opening a folder in the desktop's file manager.
#ifndef TABFERRO_BASE_APP_UTIL_H
#define TABFERRO_BASE_APP_UTIL_H

#include <wx/arrstr.h>
#include <wx/string.h>

class AppUtil {
 public:
  static wxString getAppRunDirectory();
  static wxString getInstallDirectory();
  // Starts the file manager on path without waiting for it. Returns whether
  // the command could be started.
  static bool OpenFolder(const wxString& path);
  // The command OpenFolder runs, as an argument vector.
  static wxArrayString OpenFolderCommand(const wxString& path);
};

#endif
