#include "utf8_text.h"

#include <glib.h>
#include <string.h>

namespace korv {

std::string Utf8Text::Valid(const char* text, size_t length) {
  if (!text) return std::string();
  // A NUL inside would cut the string short in a plist: stop there.
  const void* nul = memchr(text, '\0', length);
  if (nul) length = static_cast<size_t>(static_cast<const char*>(nul) - text);
  if (g_utf8_validate(text, static_cast<gssize>(length), nullptr)) return std::string(text, length);
  gchar* valid = g_utf8_make_valid(text, static_cast<gssize>(length));
  std::string result = valid;
  g_free(valid);
  return result;
}

void Utf8Text::MakeValid(std::string& text) {
  if (memchr(text.data(), '\0', text.size()) == nullptr &&
      g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
    return;
  text = Valid(text.data(), text.size());
}

namespace {

// U+F780 to U+F7FF in UTF-8: EF 9E 80 to EF 9F BF.
const unsigned char kEscapeLead = 0xEF;

bool IsEscape(const std::string& text, size_t at) {
  if (at + 2 >= text.size() || static_cast<unsigned char>(text[at]) != kEscapeLead) return false;
  const unsigned char next = static_cast<unsigned char>(text[at + 1]);
  return next == 0x9E || next == 0x9F;
}

void AppendEscaped(std::string& result, unsigned char byte) {
  result += static_cast<char>(kEscapeLead);
  result += static_cast<char>(0x9C | byte >> 6);
  result += static_cast<char>(0x80 | (byte & 0x3F));
}

// Valid UTF-8, with the characters escapes use escaped byte by byte: a
// name that holds one of them must not read as another name's escape.
void AppendValid(std::string& result, const std::string& valid) {
  for (size_t at = 0; at < valid.size(); ++at) {
    if (!IsEscape(valid, at)) {
      result += valid[at];
      continue;
    }
    for (size_t byte = at; byte < at + 3; ++byte)
      AppendEscaped(result, static_cast<unsigned char>(valid[byte]));
    at += 2;
  }
}

}  // namespace

std::string Utf8Text::EscapePath(const std::string& path) {
  const char* text = path.c_str();
  size_t length = strlen(text);
  std::string result;
  result.reserve(length);
  const gchar* end = nullptr;
  while (!g_utf8_validate(text, static_cast<gssize>(length), &end)) {
    size_t good = static_cast<size_t>(end - text);
    AppendValid(result, std::string(text, good));
    AppendEscaped(result, static_cast<unsigned char>(text[good]));
    text += good + 1;
    length -= good + 1;
  }
  AppendValid(result, std::string(text, length));
  return result;
}

std::string Utf8Text::UnescapePath(const std::string& path) {
  std::string result;
  result.reserve(path.size());
  for (size_t at = 0; at < path.size(); ++at) {
    if (IsEscape(path, at)) {
      const unsigned char next = static_cast<unsigned char>(path[at + 1]);
      const unsigned char last = static_cast<unsigned char>(path[at + 2]);
      result += static_cast<char>((next & 0x03) << 6 | (last & 0x3F));
      at += 2;
    } else {
      result += path[at];
    }
  }
  return result;
}

std::string Utf8Text::Valid(const char* text) {
  return text ? Valid(text, strlen(text)) : std::string();
}

}  // namespace korv
