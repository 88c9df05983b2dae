// Display texts for numbers from the device.
#ifndef TABFERRO_BASE_KT_STRING_HELPER_H
#define TABFERRO_BASE_KT_STRING_HELPER_H

#include <wx/string.h>

#include <string>

class KTStringHelper {
 public:
  // "1.50KB", "14.90GB": powers of 1024, two decimals; 0 gives "0KB".
  static wxString GetCapacityFromBytes(unsigned long long bytes);
  // "h:m:s" without leading zeros: 245000 gives "0:4:5".
  static wxString GetTimeFromMilliseconds(unsigned long long ms);
  // The same two texts as narrow strings, for lists kept in UTF-8.
  static std::string CapacityText(unsigned long long bytes);
  static std::string TimeText(unsigned long long ms);
  // Cuts a text longer than 70 characters into lines of 70.
  static wxString MakeMultiLinesText(const wxString& text);
  // A count as wxPLURAL takes it to choose the form.
  static unsigned PluralCount(size_t count);
};

#endif
