#include "base/kt_string_helper.h"

#include <charconv>

namespace {

// Appends a number the way printf's "%llu" writes it.
void AppendNumber(std::string& text, unsigned long long value) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  text.append(digits, end);
}

}  // namespace

// Formatted with to_chars, which rounds as printf does in the "C" locale:
// a category of twenty thousand songs formats two texts a row, and printf
// and wxString::Format are several times slower.
std::string KTStringHelper::CapacityText(unsigned long long bytes) {
  if (bytes == 0) return "0KB";
  const char* unit = "KB";
  double scale = 1.0 / (1ULL << 10);
  if (bytes >= (1ULL << 30)) {
    unit = "GB";
    scale = 1.0 / (1ULL << 30);
  } else if (bytes >= (1ULL << 20)) {
    unit = "MB";
    scale = 1.0 / (1ULL << 20);
  }
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, static_cast<double>(bytes) * scale,
                                 std::chars_format::fixed, 2)
                       .ptr;
  return std::string(text, end) + unit;
}

std::string KTStringHelper::TimeText(unsigned long long ms) {
  const unsigned long long seconds = ms / 1000;
  std::string text;
  AppendNumber(text, seconds / 3600);
  text += ':';
  AppendNumber(text, seconds % 3600 / 60);
  text += ':';
  AppendNumber(text, seconds % 60);
  return text;
}

wxString KTStringHelper::GetCapacityFromBytes(unsigned long long bytes) {
  return wxString::FromAscii(CapacityText(bytes).c_str());
}

wxString KTStringHelper::GetTimeFromMilliseconds(unsigned long long ms) {
  return wxString::FromAscii(TimeText(ms).c_str());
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

unsigned KTStringHelper::PluralCount(size_t count) { return static_cast<unsigned>(count); }
