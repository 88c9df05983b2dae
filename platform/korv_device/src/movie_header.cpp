#include "movie_header.h"

#include <string>

namespace korv {

namespace {

// Boxes looked at before the movie box; real files have three or four
// (ftyp, wide, mdat, moov), so a file of many tiny boxes ends here.
constexpr int kMaxTopBoxes = 64;
// The movie header comes first in the movie box: what is read of the
// movie box at once.
constexpr uint64_t kMovieBoxHead = 4096;
// From 1904-01-01 (QuickTime's epoch) to 1970-01-01.
constexpr int64_t kSecondsFrom1904To1970 = 2082844800;

uint64_t Be(const std::string& data, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | static_cast<uint8_t>(data[at + i]);
  return value;
}

struct Box {
  uint64_t size = 0;    // header included
  uint32_t header = 0;  // 8, or 16 with a 64-bit size
  std::string type;
};

// Reads the header of a box at data[at..end); false when there is none or
// its size does not fit what holds it.
bool BoxAt(const std::string& data, size_t at, uint64_t end, Box* box) {
  if (end < at || end - at < 8 || data.size() < at + 8) return false;
  box->size = Be(data, at, 4);
  box->type = data.substr(at + 4, 4);
  box->header = 8;
  if (box->size == 1) {
    if (end - at < 16 || data.size() < at + 16) return false;
    box->size = Be(data, at + 8, 8);
    box->header = 16;
  } else if (box->size == 0) {
    box->size = end - at;  // up to the end of what holds it
  }
  return box->size >= box->header && box->size <= end - at;
}

// The movie header's fields; false when it is too short.
bool ParseMovieHeader(const std::string& body, MovieHeader* header) {
  if (body.size() < 4) return false;
  const int version = static_cast<uint8_t>(body[0]);
  uint64_t created;
  uint64_t timescale;
  uint64_t duration;
  if (version == 1) {
    if (body.size() < 4 + 28) return false;
    created = Be(body, 4, 8);
    timescale = Be(body, 20, 4);
    duration = Be(body, 24, 8);
  } else {
    if (body.size() < 4 + 16) return false;
    created = Be(body, 4, 4);
    timescale = Be(body, 12, 4);
    duration = Be(body, 16, 4);
  }
  // 0 means not set; a time before 1970 or far in the future is a wrong
  // clock, not a recording date.
  if (created > static_cast<uint64_t>(kSecondsFrom1904To1970) && created < (1ull << 40))
    header->creation_time = static_cast<int64_t>(created) - kSecondsFrom1904To1970;
  // An unknown duration is all ones.
  if (timescale != 0 && duration != 0 && duration != UINT32_MAX && duration != UINT64_MAX) {
    const unsigned __int128 ms = static_cast<unsigned __int128>(duration) * 1000 / timescale;
    if (ms < (1ull << 53)) header->duration_ms = static_cast<uint64_t>(ms);
  }
  return true;
}

}  // namespace

MovieHeader MovieHeader::Read(const RangeSource& file) {
  MovieHeader header;
  uint64_t at = 0;
  for (int i = 0; i < kMaxTopBoxes && at < file.size; ++i) {
    std::string head;
    if (!file.read(at, 16, &head)) return header;
    Box box;
    if (!BoxAt(head, 0, file.size - at, &box)) return header;
    if (box.type == "moov") {
      const uint64_t length = box.size < kMovieBoxHead ? box.size : kMovieBoxHead;
      std::string movie;
      if (!file.read(at, length, &movie) || movie.size() != length) return header;
      // The movie box's children, as far as they were read.
      for (size_t child = box.header; child < movie.size();) {
        Box inner;
        if (!BoxAt(movie, child, box.size, &inner)) return header;
        if (inner.type == "mvhd") {
          const uint64_t body_end =
              child + inner.size < movie.size() ? child + inner.size : movie.size();
          ParseMovieHeader(movie.substr(child + inner.header, body_end - child - inner.header),
                           &header);
          return header;
        }
        if (inner.size > movie.size() - child) return header;
        child += inner.size;
      }
      return header;
    }
    at += box.size;
  }
  return header;
}

}  // namespace korv
