// Free file names and the build year.
#ifndef TABFERRO_COMMON_STRING_UTIL_H
#define TABFERRO_COMMON_STRING_UTIL_H

#include <wx/string.h>

class StringUtil {
 public:
  // path when no file of that name exists, otherwise the first free
  // "folder/base(n).ext" for n = 1, 2, ...
  static wxString GetNewFilePath(const wxString& path);
  // The four-digit year of the build.
  static const char* GetCompileYear();
};

#endif
