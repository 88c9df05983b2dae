// Paths inside a device, as they come from its media database, its plists or
// a caller: relative to the device root, "/" separators.
#ifndef KORV_DEVICE_DEVICE_PATH_H
#define KORV_DEVICE_DEVICE_PATH_H

#include <string>

namespace korv {

class DevicePath {
 public:
  // Puts the canonical form of path into out: no leading "/", no empty or
  // "." segments ("" is the root). Refuses (false) a path with a ".."
  // segment or a NUL byte, whatever follows it: a device never needs one,
  // and following one could leave the device root.
  static bool Normalize(const std::string& path, std::string* out);
  // a + "/" + b, either side may be empty.
  static std::string Join(const std::string& a, const std::string& b);
  // The last segment.
  static std::string BaseName(const std::string& path);
  // The last segment without its extension (".hidden" stays whole).
  static std::string Stem(const std::string& path);
  // The extension of the last segment, lower-cased, without the dot.
  static std::string Extension(const std::string& path);
};

}  // namespace korv

#endif
