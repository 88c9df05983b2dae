// The model name of an Apple device by the product type it states
// ("iPhone14,2" is an "iPhone 13 Pro"), from the table installed with the
// program (Devices/product_types.txt).
#ifndef TABFERRO_MEDIA_PRODUCT_TYPE_NAMES_H
#define TABFERRO_MEDIA_PRODUCT_TYPE_NAMES_H

#include <wx/string.h>

#include <map>
#include <string>

class ProductTypeNames {
 public:
  // Reads the table of text: "TYPE<tab>NAME" lines, "#" notes.
  explicit ProductTypeNames(const std::string& text);

  // The model name of type; type itself when the table does not know it
  // (a device newer than the table, an iPod's own description).
  wxString ModelName(const wxString& type) const;

  // The table installed with the program, read once; empty when missing.
  static const ProductTypeNames& Installed();

 private:
  std::map<wxString, wxString> names_;
};

#endif
