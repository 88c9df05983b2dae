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

}  // namespace

std::string Utf8Text::EscapePath(const std::string& path) {
  const char* text = path.c_str();
  size_t length = strlen(text);
  std::string result;
  result.reserve(length);
  const gchar* end = nullptr;
  while (!g_utf8_validate(text, static_cast<gssize>(length), &end)) {
    size_t good = static_cast<size_t>(end - text);
    unsigned char bad = static_cast<unsigned char>(text[good]);
    result.append(text, good);
    result += static_cast<char>(kEscapeLead);
    result += static_cast<char>(0x9C | bad >> 6);
    result += static_cast<char>(0x80 | (bad & 0x3F));
    text += good + 1;
    length -= good + 1;
  }
  result.append(text, length);
  return result;
}

bool Utf8Text::HasEscapes(const std::string& path) {
  for (size_t at = 0; (at = path.find(static_cast<char>(kEscapeLead), at)) != std::string::npos;
       ++at) {
    unsigned char next = at + 1 < path.size() ? static_cast<unsigned char>(path[at + 1]) : 0;
    if (next == 0x9E || next == 0x9F) return true;
  }
  return false;
}

std::string Utf8Text::UnescapePath(const std::string& path) {
  std::string result;
  result.reserve(path.size());
  for (size_t at = 0; at < path.size(); ++at) {
    unsigned char c = static_cast<unsigned char>(path[at]);
    unsigned char next = at + 2 < path.size() ? static_cast<unsigned char>(path[at + 1]) : 0;
    if (c == kEscapeLead && (next == 0x9E || next == 0x9F)) {
      unsigned char last = static_cast<unsigned char>(path[at + 2]);
      result += static_cast<char>((next & 0x03) << 6 | (last & 0x3F));
      at += 2;
    } else {
      result += static_cast<char>(c);
    }
  }
  return result;
}

std::string Utf8Text::Valid(const char* text) {
  return text ? Valid(text, strlen(text)) : std::string();
}

}  // namespace korv
