#include "terminal_text.h"

namespace {

struct Range {
  wxUniChar::value_type first;
  wxUniChar::value_type last;
};

bool InRanges(wxUniChar::value_type c, const Range* ranges, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (c >= ranges[i].first && c <= ranges[i].last) return true;
  }
  return false;
}

// Enough of Unicode's tables to keep columns straight for the titles people
// have: accents, CJK, Hangul, full-width forms and emoji.
const Range kZeroWidth[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489},   {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},   {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},
    {0x200B, 0x200D}, {0x20D0, 0x20FF},   {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F}, {0xE0100, 0xE01EF},
};
const Range kDoubleWidth[] = {
    {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
    {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
    {0x2648, 0x2653},   {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE},   {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F5},
    {0x26FA, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C},   {0x2753, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},
    {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2E80, 0x303E},   {0x3041, 0x33FF},
    {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xA960, 0xA97F},
    {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE6F},
    {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E}, {0x1F191, 0x1F19A}, {0x1F200, 0x1F251}, {0x1F300, 0x1F64F},
    {0x1F680, 0x1F6FF}, {0x1F900, 0x1F9FF}, {0x1FA70, 0x1FAFF}, {0x20000, 0x3FFFD},
};

}  // namespace

bool TerminalText::IsUnsafe(wxUniChar::value_type c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||
         // line and paragraph separators, and the bidirectional overrides
         // and isolates, which reorder what follows them on the line
         c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

wxString TerminalText::Escape(const wxString& text) {
  wxString escaped;
  escaped.reserve(text.length());
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const wxUniChar::value_type c = (*it).GetValue();
    if (!IsUnsafe(c)) {
      escaped += *it;
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\r') {
      escaped += "\\r";
    } else if (c <= 0xFF) {
      escaped += wxString::Format("\\x%02x", static_cast<unsigned>(c));
    } else {
      escaped += wxString::Format("\\u%04x", static_cast<unsigned>(c));
    }
  }
  return escaped;
}

int TerminalText::CharWidth(wxUniChar::value_type c) {
  if (InRanges(c, kZeroWidth, sizeof kZeroWidth / sizeof kZeroWidth[0])) return 0;
  if (InRanges(c, kDoubleWidth, sizeof kDoubleWidth / sizeof kDoubleWidth[0])) return 2;
  return 1;
}

size_t TerminalText::Width(const wxString& text) {
  size_t width = 0;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    width += CharWidth((*it).GetValue());
  }
  return width;
}

wxString TerminalText::Fit(const wxString& text, size_t width) {
  if (Width(text) <= width) return text;
  if (width == 0) return wxString();
  wxString cut;
  size_t used = 0;
  for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
    const int w = CharWidth((*it).GetValue());
    if (used + w > width - 1) break;  // one cell for the ellipsis
    cut += *it;
    used += w;
  }
  return cut + wxString::FromUTF8("\xE2\x80\xA6");
}
