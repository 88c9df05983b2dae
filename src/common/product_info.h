// The product's identity: company, name and version, kept in one place.
#ifndef TABFERRO_COMMON_PRODUCT_INFO_H
#define TABFERRO_COMMON_PRODUCT_INFO_H

#include <wx/string.h>

class ProductInfo {
 public:
  static wxString GetVersion();
  static wxString GetCorporation();
  static wxString GetProductAlias();
  // Negative when a is older than b, 0 when equal, positive when newer.
  static int CompareVersion(const wxString& a, const wxString& b);
  // Whether a text is a version as this product writes them: one to four
  // numbers of at most six digits, joined by dots ("2.1.35").
  static bool IsVersion(const wxString& text);

  // The alias as stored, with the corporation and the product joined by "+".
  static const char* const kStoredAlias;
};

#endif
