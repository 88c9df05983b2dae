// Reading a local file by its descriptor: the folder transport and
// RangeSource::LocalFile read what they are asked for this way.
#ifndef KORV_DEVICE_LOCAL_READ_H
#define KORV_DEVICE_LOCAL_READ_H

#include <stdint.h>

#include <string>

namespace korv {

class LocalRead {
 public:
  // An offset that reads from where the file stands, for files that cannot
  // seek.
  static constexpr uint64_t kAtPosition = UINT64_MAX;

  // Reads up to want bytes from offset into data, cut to what arrived, and
  // closes fd; false on a read error.
  static bool ReadAndClose(int fd, uint64_t offset, uint64_t want, std::string* data);
};

}  // namespace korv

#endif
