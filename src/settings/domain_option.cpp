#include "settings/domain_option.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/window.h>

#include "base/product_info.h"
#include "settings/do_check_for_update.h"

DomainOption::DomainOption(const wxString& path) { SetFilePath(path); }

void DomainOption::SetFilePath(const wxString& path) {
  path_ = path;
  init();
}

bool DomainOption::CheckIntegrity() {
  if (!wxFileExists(path_)) return false;
  wxLogNull quiet;
  return document_.Load(path_, "UTF-8") && document_.GetRoot() != nullptr;
}

bool DomainOption::init() {
  wxString* const values[] = {&help_url_,  &register_url_, &support_url_,
                              &store_url_, &update_url_,   &home_url_};
  for (wxString* value : values) value->clear();
  if (!CheckIntegrity()) return false;
  wxXmlNode* group = document_.GetRoot()->GetChildren();
  while (group && group->GetType() != wxXML_ELEMENT_NODE) group = group->GetNext();
  if (!group) return false;
  wxXmlNode* node = group->GetChildren();
  size_t position = 0;
  for (; node && position < 6; node = node->GetNext()) {
    if (node->GetType() != wxXML_ELEMENT_NODE) continue;
    *values[position++] = node->GetNodeContent().Strip(wxString::both);
  }
  if (position >= 5) update_url_ += "-update.xml";
  return position == 6;
}

void DomainOption::StartCheckVersionNoForUpdate() {
  wxWindow* top = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!top) return;
  DoCheckForUpdate::Start(update_url_, kUpdateTimeoutSeconds, top);
}

wxString DomainOption::GetVersionNo(const wxXmlDocument& document, const wxString& name) {
  wxString version;
  if (!document.GetRoot()) return version;
  for (wxXmlNode* node = document.GetRoot()->GetChildren(); node; node = node->GetNext()) {
    if (node->GetType() != wxXML_ELEMENT_NODE) continue;
    for (wxXmlAttribute* attribute = node->GetAttributes(); attribute;
         attribute = attribute->GetNext()) {
      if (attribute->GetValue() == name && attribute->GetNext()) {
        version = attribute->GetNext()->GetValue();
        break;
      }
    }
  }
  return version;
}

wxString DomainOption::CreateXmlFromInputStream(wxInputStream* stream) {
  wxXmlDocument document;
  {
    // Not XML is an ordinary outcome here, reported as a failed check.
    wxLogNull quiet;
    if (!stream || !document.Load(*stream, "UTF-8")) return wxString();
  }
  // Shown in a message: anything but a version (a text of any length from
  // anyone who serves the document) counts as a failed check.
  const wxString version =
      GetVersionNo(document, ProductInfo::GetProductAlias()).Strip(wxString::both);
  return ProductInfo::IsVersion(version) ? version : wxString();
}
