// The SHA-256 of a copy, taken from its bytes as they pass and from the
// written file read back, so that a copy can be checked against what the
// device sent without reading the device twice.
#ifndef TABFERRO_EXPORT_COPY_CHECKSUM_H
#define TABFERRO_EXPORT_COPY_CHECKSUM_H

#include <glib.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CopyChecksum {
 public:
  CopyChecksum();
  ~CopyChecksum();
  CopyChecksum(const CopyChecksum&) = delete;
  CopyChecksum& operator=(const CopyChecksum&) = delete;

  void Add(const void* data, uint64_t size);
  // The hexadecimal digest of everything added; the object starts over.
  std::string Finish();

  // The digest of the file at path, read from the disk rather than from
  // what the system still holds of it in memory once it is synced; "" with
  // errno set when it cannot be read.
  static std::string OfFile(const std::string& path);
  // The same for the pieces of the file at path given as offset and
  // length, one after another (a song's sound without its tags).
  static std::string OfPieces(const std::string& path,
                              const std::vector<std::pair<uint64_t, uint64_t>>& pieces);

 private:
  GChecksum* checksum_;
};

#endif
