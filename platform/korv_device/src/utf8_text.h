// Text from a device is outside input: names may be in any encoding.
#ifndef KORV_DEVICE_UTF8_TEXT_H
#define KORV_DEVICE_UTF8_TEXT_H

#include <string>

namespace korv {

class Utf8Text {
 public:
  // The text as valid UTF-8: invalid bytes become U+FFFD, so an item with a
  // badly encoded title is kept, not dropped. Null gives "".
  static std::string Valid(const char* text, size_t length);
  static std::string Valid(const char* text);
  static std::string Valid(const std::string& text) { return Valid(text.data(), text.size()); }
  // The same in place; allocates only when the text needs mending.
  static void MakeValid(std::string& text);
  // A device path as valid UTF-8 that still names its own file and no
  // other: each byte that is not UTF-8 becomes one private-use character,
  // U+F700 plus the byte, and so does each byte of those characters
  // (U+F780 to U+F7FF) where a name holds them itself. Cut at a NUL.
  static std::string EscapePath(const std::string& path);
  // The device's own bytes of an escaped path: the one path it was made of.
  static std::string UnescapePath(const std::string& path);
};

}  // namespace korv

#endif
