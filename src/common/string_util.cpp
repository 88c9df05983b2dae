#include "common/string_util.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <cstring>

wxString StringUtil::GetNewFilePath(const wxString& path) {
  wxString wanted = path;
  wanted.Replace("\\", "/");
  if (!wxFileExists(wanted)) return wanted;

  wxString folder;
  wxString base;
  wxString extension;
  wxFileName::SplitPath(wanted, &folder, &base, &extension, wxPATH_UNIX);
  for (int n = 1;; ++n) {
    const wxString candidate = folder + "/" + base + wxString::Format("(%d).", n) + extension;
    if (!wxFileExists(candidate)) return candidate;
  }
}

const char* StringUtil::GetCompileYear() {
  static const char kDate[] = __DATE__;
  return std::strrchr(kDate, ' ') + 1;
}
