// The theme's archive, read once: every entry's bytes by name. Opening each
// picture through wxFileSystem searched the archive's catalogue anew, a
// tenth of the window's start-up with a phone attached.
#ifndef TABFERRO_SKIN_THEME_ARCHIVE_H
#define TABFERRO_SKIN_THEME_ARCHIVE_H

#include <wx/string.h>

#include <map>
#include <string>

class ThemeArchive {
 public:
  // The entry name of the archive at path; nullptr when either is missing.
  // Read at the first call for path. Window thread only.
  static const std::string* Entry(const wxString& path, const wxString& name);

 private:
  static std::map<wxString, std::string> Read(const wxString& path);
};

#endif
