#include "settings/domain_language.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <cstdlib>

#include "base/app_util.h"
#include "base/kt_app_path.h"

void DomainLanguage::SetDefaultLanguage(int code) {
  wxFFile file(KTAppPath::GetLanguageFilePath(), "w");
  if (file.IsOpened()) file.Write(wxString::Format("%d", code));
}

int DomainLanguage::GetDefaultLanguage() {
  const wxString path = KTAppPath::GetLanguageFilePath();
  if (!wxFileExists(path)) {
    SetDefaultLanguage(kDefaultCode);
    return kDefaultCode;
  }
  wxFFile file(path, "r");
  char text[9] = {};
  if (file.IsOpened()) file.Read(text, 8);
  return std::atoi(text);
}

int DomainLanguage::ToToolkitLanguage(int code) {
  switch (code) {
    case 46:
      return wxLANGUAGE_CHINESE_SIMPLIFIED;
    case 47:
      return wxLANGUAGE_CHINESE_TRADITIONAL;
    case 58:
      return wxLANGUAGE_ENGLISH;
    case 80:
      return wxLANGUAGE_FRENCH;
    case 89:
      return wxLANGUAGE_GERMAN;
    case 110:
      return wxLANGUAGE_ITALIAN;
    case 112:
      return wxLANGUAGE_JAPANESE;
    default:
      return code;
  }
}

wxLocale* DomainLanguage::InstallLocale(int code) {
  const int language = ToToolkitLanguage(code);
  wxLocale* locale = new wxLocale;
  {
    // On a system without that locale the toolkit would show an error box;
    // the user's choice still holds for the program's own texts below.
    wxLogNull quiet;
    locale->Init(language, wxLOCALE_LOAD_DEFAULT);
  }
  wxFileTranslationsLoader::AddCatalogLookupPathPrefix(AppUtil::getInstallDirectory() +
                                                       "/Language");
  wxTranslations* translations = wxTranslations::Get();
  if (!translations) return locale;
  if (wxLocale::GetLanguageInfo(language)) {
    translations->SetLanguage(static_cast<wxLanguage>(language));
  }
  translations->AddCatalog("language");
  return locale;
}
