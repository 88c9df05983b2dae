#include "artwork_database_check.h"

#include <stdint.h>

namespace korv {

namespace {

constexpr int kMaxDepth = 16;
constexpr size_t kStringHeader = 12;

uint32_t U32(const std::string& data, size_t at) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data.data()) + at;
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool StartsChunk(const std::string& data, size_t at, size_t end) {
  return at + 2 <= end && data[at] == 'm' && data[at + 1] == 'h';
}

bool IsChunk(const std::string& data, size_t at, size_t end) {
  return at + 12 <= end && StartsChunk(data, at, end);
}

// A data set ("mhsd") of type 1, 2 or 3 holds the image, album or file list;
// libgpod reads past its end for a list that is missing or of another kind.
bool HoldsItsList(const std::string& data, size_t at, size_t header, size_t stop) {
  if (header < 14) return false;
  const unsigned type =
      static_cast<unsigned char>(data[at + 12]) | static_cast<unsigned char>(data[at + 13]) << 8;
  static const char* const kLists[] = {"mhli", "mhla", "mhlf"};
  if (type < 1 || type > 3) return true;
  const size_t list = at + header;
  return IsChunk(data, list, stop) && data.compare(list, 4, kLists[type - 1]) == 0;
}

// Checks the chunk at `at`, which may use the bytes up to `end`; puts its
// total length into *length.
bool Check(const std::string& data, size_t at, size_t end, int depth, size_t* length) {
  if (depth > kMaxDepth || !IsChunk(data, at, end)) return false;
  std::string tag = data.substr(at, 4);
  size_t header = U32(data, at + 4);
  size_t available = end - at;
  if (header < 12 || header > available) return false;
  if (tag == "mhli" || tag == "mhla" || tag == "mhlf") {
    // A list: a count of children that follow the header one after another.
    uint32_t count = U32(data, at + 8);
    size_t pos = at + header;
    for (uint32_t i = 0; i < count; ++i) {
      size_t child = 0;
      if (!Check(data, pos, end, depth + 1, &child)) return false;
      pos += child;
    }
    *length = pos - at;
    return true;
  }
  size_t total = U32(data, at + 8);
  if (total < header || total > available) return false;
  size_t pos = at + header;
  size_t stop = at + total;
  if (tag == "mhsd" && !HoldsItsList(data, at, header, stop)) return false;
  if (tag == "mhod" && !IsChunk(data, pos, stop)) {
    // A string (an album's or a file's name): its length, its encoding and
    // 8 more bytes, then the text, which libgpod reads by that length.
    if (stop - pos < kStringHeader || U32(data, pos) > stop - pos - kStringHeader) return false;
  }
  // A chunk cut short by its parent's end is refused, not skipped: libgpod
  // parses it all the same and stops the process on its header.
  while (StartsChunk(data, pos, stop)) {
    size_t child = 0;
    if (!Check(data, pos, stop, depth + 1, &child) || child == 0) return false;
    pos += child;
  }
  *length = total;
  return true;
}

}  // namespace

bool ArtworkDatabaseCheck::IsSound(const std::string& data) {
  if (data.compare(0, 4, "mhfd") != 0) return false;
  size_t length = 0;
  return Check(data, 0, data.size(), 0, &length);
}

}  // namespace korv
