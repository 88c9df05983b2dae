#include "device_path.h"

#include <algorithm>
#include <cctype>

namespace korv {

bool DevicePath::Normalize(const std::string& path, std::string* out) {
  if (path.find('\0') != std::string::npos) return false;
  std::string result;
  result.reserve(path.size());
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    size_t length = end - start;
    const char* segment = path.data() + start;
    start = end + 1;
    if (length == 0 || (length == 1 && segment[0] == '.')) continue;
    if (length == 2 && segment[0] == '.' && segment[1] == '.') return false;
    if (!result.empty()) result += '/';
    result.append(segment, length);
  }
  *out = std::move(result);
  return true;
}

std::string DevicePath::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + "/" + b;
}

std::string DevicePath::BaseName(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DevicePath::Stem(const std::string& path) {
  std::string base = BaseName(path);
  size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return base;
  return base.substr(0, dot);
}

std::string DevicePath::Extension(const std::string& path) {
  std::string base = BaseName(path);
  size_t dot = base.rfind('.');
  if (dot == std::string::npos || dot == 0) return std::string();
  std::string ext = base.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace korv
