// The address file option.cfg (help, support, update and home pages, read by
// position) and the version lookup of the update check.
#ifndef TABFERRO_SETTINGS_DOMAIN_OPTION_H
#define TABFERRO_SETTINGS_DOMAIN_OPTION_H

#include <wx/string.h>
#include <wx/xml/xml.h>

class wxEvtHandler;
class wxInputStream;

class DomainOption {
 public:
  // How long the version lookup may take before it counts as failed.
  static const int kUpdateTimeoutSeconds = 15;

  explicit DomainOption(const wxString& path);

  void SetFilePath(const wxString& path);
  // Reads the six values; true when the file was read and has all six.
  bool init();
  // True when the file exists and loads as XML with a root element.
  bool CheckIntegrity();
  // Looks the newest version up on a worker thread; the result reaches the
  // top window as wxEVT_CHECK_FOR_UPDATE (the version, or empty on failure).
  void StartCheckVersionNoForUpdate();

  const wxString& help_url() const { return help_url_; }
  const wxString& support_url() const { return support_url_; }
  const wxString& update_url() const { return update_url_; }
  const wxString& home_url() const { return home_url_; }

  // The version given for the product name in a version document: in each
  // child of the root, the attribute after one whose value is the name; a
  // later element wins. Empty when none names it.
  static wxString GetVersionNo(const wxXmlDocument& document, const wxString& name);
  // GetVersionNo for this product over a stream; empty when it is not XML
  // or the text found is not a version.
  static wxString CreateXmlFromInputStream(wxInputStream* stream);

 private:
  wxString path_;
  wxXmlDocument document_;
  wxString help_url_;
  wxString register_url_;  // read, not used
  wxString support_url_;
  wxString store_url_;  // read, not used
  wxString update_url_;
  wxString home_url_;
};

#endif
