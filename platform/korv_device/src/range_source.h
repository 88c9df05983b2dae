// Reads parts of one file: the header readers take the file this way, so
// that a device file is read a few bytes at a time (never whole) and a
// fuzzer or test can hand them bytes held in memory.
#ifndef KORV_DEVICE_RANGE_SOURCE_H
#define KORV_DEVICE_RANGE_SOURCE_H

#include <stdint.h>

#include <functional>
#include <string>

namespace korv {

struct RangeSource {
  uint64_t size = 0;  // of the whole file
  // Up to length bytes from offset on (fewer only at the file's end);
  // false when the file cannot be read.
  std::function<bool(uint64_t offset, uint64_t length, std::string* data)> read;

  // A source over bytes held in memory (which must outlive it).
  static RangeSource InMemory(const std::string& bytes) {
    RangeSource source;
    source.size = bytes.size();
    source.read = [&bytes](uint64_t offset, uint64_t length, std::string* data) {
      if (offset > bytes.size()) return false;
      *data = bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
      return true;
    };
    return source;
  }
};

}  // namespace korv

#endif
