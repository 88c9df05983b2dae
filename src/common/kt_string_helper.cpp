#include "common/kt_string_helper.h"

wxString KTStringHelper::GetCapacityFromBytes(unsigned long long bytes) {
  const double value = static_cast<double>(bytes);
  if (bytes >= (1ULL << 30)) return wxString::Format("%.2fGB", value * (1.0 / (1ULL << 30)));
  if (bytes >= (1ULL << 20)) return wxString::Format("%.2fMB", value * (1.0 / (1ULL << 20)));
  if (bytes >= 1) return wxString::Format("%.2fKB", value * (1.0 / (1ULL << 10)));
  return wxString::Format("%dKB", 0);
}

wxString KTStringHelper::GetTimeFromMilliseconds(unsigned long long ms) {
  const unsigned long long seconds = ms / 1000;
  return wxString::Format("%llu:%llu:%llu", seconds / 3600, seconds % 3600 / 60, seconds % 60);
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
