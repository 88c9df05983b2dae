#include "base/product_info.h"

#include <cstring>

#include "base/product_version.h"

namespace {

// The comparison key of a version: its first three dot-separated numbers,
// each written as three digits with leading zeros (numbers above 999 count
// as 999, missing or non-numeric parts as 0), so "2.10.0" gives "002010000".
// Nine characters in all; byte-wise order of the keys is version order.
void MakeVersionKey(const wxString& version, char key[10]) {
  std::memset(key, 0, 10);
  const std::string utf8 = version.utf8_string();
  const char* p = utf8.c_str();
  for (int part = 0; part < 3; ++part) {
    unsigned long value = 0;
    while (*p >= '0' && *p <= '9') {
      if (value <= 999) value = value * 10 + static_cast<unsigned long>(*p - '0');
      ++p;
    }
    if (value > 999) value = 999;
    key[part * 3] = static_cast<char>('0' + value / 100);
    key[part * 3 + 1] = static_cast<char>('0' + value / 10 % 10);
    key[part * 3 + 2] = static_cast<char>('0' + value % 10);
    while (*p != '\0' && *p != '.') ++p;
    if (*p == '.') ++p;
  }
}

}  // namespace

wxString ProductInfo::GetVersion() { return TABFERRO_VERSION; }

wxString ProductInfo::GetCorporation() { return TABFERRO_CORPORATION; }

wxString ProductInfo::GetProductAlias() { return TABFERRO_CORPORATION " " TABFERRO_PRODUCT; }

wxString ProductInfo::GetBuildYear() { return TABFERRO_BUILD_YEAR; }

int ProductInfo::CompareVersion(const wxString& a, const wxString& b) {
  char key_a[10];
  char key_b[10];
  MakeVersionKey(a, key_a);
  MakeVersionKey(b, key_b);
  return std::strncmp(key_a, key_b, 9);
}

bool ProductInfo::IsVersion(const wxString& text) {
  int parts = 1;
  int digits = 0;
  for (wxUniChar c : text) {
    if (c >= '0' && c <= '9') {
      if (++digits > 6) return false;
    } else if (c == '.' && digits > 0 && parts < 4) {
      ++parts;
      digits = 0;
    } else {
      return false;
    }
  }
  return digits > 0;
}
