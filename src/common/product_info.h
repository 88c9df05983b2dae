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

  // The alias as stored, with the corporation and the product joined by "+".
  static const char* const kStoredAlias;
};

#endif
