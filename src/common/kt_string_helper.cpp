#include "common/kt_string_helper.h"

#include <cstdio>

// Formatted narrow and widened once: wxString::Format is several times
// slower, and a category of twenty thousand songs formats two texts a row.
wxString KTStringHelper::GetCapacityFromBytes(unsigned long long bytes) {
  const double value = static_cast<double>(bytes);
  char text[64];
  if (bytes >= (1ULL << 30)) {
    std::snprintf(text, sizeof text, "%.2fGB", value * (1.0 / (1ULL << 30)));
  } else if (bytes >= (1ULL << 20)) {
    std::snprintf(text, sizeof text, "%.2fMB", value * (1.0 / (1ULL << 20)));
  } else if (bytes >= 1) {
    std::snprintf(text, sizeof text, "%.2fKB", value * (1.0 / (1ULL << 10)));
  } else {
    return "0KB";
  }
  return wxString::FromAscii(text);
}

wxString KTStringHelper::GetTimeFromMilliseconds(unsigned long long ms) {
  const unsigned long long seconds = ms / 1000;
  char text[80];
  std::snprintf(text, sizeof text, "%llu:%llu:%llu", seconds / 3600, seconds % 3600 / 60,
                seconds % 60);
  return wxString::FromAscii(text);
}

wxString KTStringHelper::MakeFileName(wxString& name) {
  // Wide literals: narrow ones would be converted on every call, and the
  // export calls this for each file.
  static const wchar_t* const kNotAllowed[] = {L"/", L"\\", L"|",  L">", L"<",
                                               L"?", L"*",  L"\"", L":", L"\t"};
  for (const wchar_t* c : kNotAllowed) name.Replace(c, L"_");
  return name;
}

wxString KTStringHelper::MakeMultiLinesText(const wxString& text) {
  const size_t kLineLength = 70;
  if (text.length() <= kLineLength) return text;
  wxString result;
  size_t start = 0;
  for (; start + kLineLength <= text.length(); start += kLineLength) {
    result += text.Mid(start, kLineLength) + "\n";
  }
  result += text.Mid(start);
  return result;
}
