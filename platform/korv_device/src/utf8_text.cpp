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

std::string Utf8Text::Valid(const char* text) {
  return text ? Valid(text, strlen(text)) : std::string();
}

}  // namespace korv
