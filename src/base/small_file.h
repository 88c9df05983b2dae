// Files the program keeps for itself (its options, its thumbnails), read and
// written whole through an open descriptor. Their size is bounded: what is
// not a regular file, or is larger than the caller allows, is not read.
#ifndef TABFERRO_BASE_SMALL_FILE_H
#define TABFERRO_BASE_SMALL_FILE_H

#include <stdint.h>

#include <string>

class SmallFile {
 public:
  // The whole file into data; false when it is no regular file, is larger
  // than max_bytes, or cannot be read.
  static bool Read(int fd, uint64_t max_bytes, std::string* data);
  static bool Write(int fd, const std::string& data);
};

#endif
