#include "base/kt_app_path.h"

#include <stdlib.h>
#include <wx/filefn.h>
#include <wx/stdpaths.h>

#include "base/product_info.h"

namespace {

wxString DocumentsDir() {
  wxString dir = wxStandardPaths::Get().GetDocumentsDir();
  dir.Replace("\\", "/");
  while (dir.length() > 1 && dir.EndsWith("/")) dir.RemoveLast();
  return dir;
}

}  // namespace

wxString KTAppPath::CutAtLastSlash(const wxString& path) {
  wxString normal = path;
  normal.Replace("\\", "/");
  const int slash = normal.Find('/', true);
  return slash == wxNOT_FOUND ? wxString() : normal.Left(slash);
}

// The executable's own path as the kernel knows it: argv[0] may be a bare
// name found through PATH, which would lose the installation folder.
wxString KTAppPath::GetExecutionDir() {
  return CutAtLastSlash(wxStandardPaths::Get().GetExecutablePath());
}

wxString KTAppPath::GetAppDir() { return CutAtLastSlash(GetExecutionDir()); }

wxString KTAppPath::GetThemesDir() { return GetAppDir() + "/Themes"; }

wxString KTAppPath::GetUrlFilePath() { return GetAppDir() + "/option.cfg"; }

wxString KTAppPath::GetSampleDeviceDir() { return GetAppDir() + "/SampleDevice"; }

wxString KTAppPath::EnsureSubFolder(const wxString& parent, const wxString& name) {
  const wxString folder = parent + "/" + name;
  if (!wxDirExists(folder)) wxMkdir(folder);
  return folder;
}

wxString KTAppPath::GetDataDir() {
  const wxString corporation = EnsureSubFolder(DocumentsDir(), ProductInfo::GetCorporation());
  return EnsureSubFolder(corporation, ProductInfo::GetProductAlias());
}

std::string KTAppPath::GetUserCacheDir() {
  const char* cache = getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/tabferro";
  if (const char* home = getenv("HOME")) return std::string(home) + "/.cache/tabferro";
  return std::string();
}

wxString KTAppPath::GetTemporaryDir() {
  const wxString corporation =
      EnsureSubFolder(DocumentsDir(), ProductInfo::GetCorporation() + " files");
  return EnsureSubFolder(corporation, ProductInfo::GetProductAlias());
}

wxString KTAppPath::GetOptionsFilePath() {
  return EnsureSubFolder(GetTemporaryDir(), "options") + "/options.xml";
}

wxString KTAppPath::GetLanguageFilePath() { return GetTemporaryDir() + "/language.txt"; }
