#include "window/update_check.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "base/kt_app_path.h"
#include "base/product_info.h"
#include "settings/domain_option.h"

void UpdateCheck::Start() {
  DomainOption(KTAppPath::GetUrlFilePath()).StartCheckVersionNoForUpdate();
}

void UpdateCheck::ShowAnswer(wxWindow* parent, const wxString& latest) {
  const wxString title = ProductInfo::GetProductAlias();
  if (latest.empty()) {
    wxMessageBox(_("Update failed!Please check if the network is available."), title,
                 wxOK | wxCENTRE, nullptr);
    return;
  }
  const wxString current = ProductInfo::GetVersion();
  if (ProductInfo::CompareVersion(current, latest) < 0) {
    const wxString message = _("A new version of ") + ProductInfo::GetProductAlias() + "(" +
                             latest + _(") is available. Click Yes to open download page.");
    wxMessageDialog ask(parent, message, title, wxYES_NO | wxCENTRE);
    const wxString home = DomainOption(KTAppPath::GetUrlFilePath()).home_url();
    if (ask.ShowModal() == wxID_YES && !home.empty()) wxLaunchDefaultBrowser(home);
    return;
  }
  wxMessageBox(_("This version of ") + ProductInfo::GetProductAlias() + "(" + current +
                   _(") is the latest version."),
               title, wxOK | wxCENTRE, nullptr);
}
