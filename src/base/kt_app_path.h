// Where the program's files live: the installation folder (the parent of
// the executable's folder), the data folder that holds the default export
// folders, and the working folder under the user's documents.
#ifndef TABFERRO_BASE_KT_APP_PATH_H
#define TABFERRO_BASE_KT_APP_PATH_H

#include <wx/string.h>

#include <string>

class KTAppPath {
 public:
  static wxString GetExecutionDir();
  static wxString GetAppDir();
  static wxString GetThemesDir();
  static wxString GetUrlFilePath();
  // The sample device installed with the program, for trying it without one.
  static wxString GetSampleDeviceDir();
  static wxString GetDataDir();
  static wxString GetTemporaryDir();
  // The program's folder in the user's cache: $XDG_CACHE_HOME/tabferro, or
  // ~/.cache/tabferro; "" without a home. Not made here.
  static std::string GetUserCacheDir();
  static wxString GetOptionsFilePath();
  static wxString GetLanguageFilePath();

  // The path with backslashes turned into slashes, cut before its last "/";
  // empty when it has none.
  static wxString CutAtLastSlash(const wxString& path);
  // parent + "/" + name, creating that folder (one level) when missing.
  static wxString EnsureSubFolder(const wxString& parent, const wxString& name);
};

#endif
