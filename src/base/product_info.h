// The product's identity: company, name, version and build year, as the
// build names them (base/product_version.h).
#ifndef TABFERRO_BASE_PRODUCT_INFO_H
#define TABFERRO_BASE_PRODUCT_INFO_H

#include <wx/string.h>

class ProductInfo {
 public:
  static wxString GetVersion();
  static wxString GetCorporation();
  // The company and the product's name: "Velorin Tabferro", the window's
  // title and the name of the program's folders.
  static wxString GetProductAlias();
  // The four-digit year of the build.
  static wxString GetBuildYear();
  // Negative when a is older than b, 0 when equal, positive when newer.
  static int CompareVersion(const wxString& a, const wxString& b);
  // Whether a text is a version as this product writes them: one to four
  // numbers of at most six digits, joined by dots ("2.1.35").
  static bool IsVersion(const wxString& text);
};

#endif
