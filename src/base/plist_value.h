// Reading the device library's answers: a missing key, or a value of the
// wrong type, reads as an empty text or 0 rather than failing.
#ifndef TABFERRO_BASE_PLIST_VALUE_H
#define TABFERRO_BASE_PLIST_VALUE_H

#include <plist/plist.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

class PlistValue {
 public:
  // The UTF-8 string under key of a dictionary.
  static wxString String(plist_t dict, const char* key);
  // The same string as it stands, in UTF-8.
  static std::string Utf8(plist_t dict, const char* key);
  static bool Has(plist_t dict, const char* key);
  // The unsigned integer under key.
  static uint64_t UInt(plist_t dict, const char* key);
  // The array under key, or null.
  static plist_t Array(plist_t dict, const char* key);
  // The size of an array node; 0 for anything else.
  static uint32_t Size(plist_t array);
  // Element index of an array node.
  static plist_t At(plist_t array, uint32_t index);
};

#endif
