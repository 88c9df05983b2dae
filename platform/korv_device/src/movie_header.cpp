#include "movie_header.h"

#include <algorithm>
#include <string>
#include <vector>

namespace korv {

namespace {

// Boxes looked at before the movie box; real files have three or four
// (ftyp, wide, mdat, moov), so a file of many tiny boxes ends here.
constexpr int kMaxTopBoxes = 64;
constexpr uint64_t kHeaderWindow = 64;
// A movie box up to this size is read at once (a phone's short video has
// one of a few kilobytes); of a larger one, the head (the movie header
// comes first) and then the header of each child up to the metadata.
constexpr uint64_t kWholeMovieBox = 64 * 1024;
constexpr uint64_t kMovieBoxHead = 4096;
constexpr int kMaxMovieChildren = 32;
// The metadata box: a few keys and their values.
constexpr uint64_t kMaxMetadata = 64 * 1024;
const char kCreationDateKey[] = "com.apple.quicktime.creationdate";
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

// The children of a box held in data[begin, end): type, body and end of
// each, as far as they fit.
struct Child {
  std::string type;
  size_t body;
  size_t end;
};

std::vector<Child> Children(const std::string& data, size_t begin, size_t end) {
  std::vector<Child> children;
  for (size_t at = begin; at < end;) {
    Box box;
    if (!BoxAt(data, at, end, &box) || box.size > data.size() - at) break;
    children.push_back({box.type, at + box.header, at + static_cast<size_t>(box.size)});
    at += box.size;
  }
  return children;
}

// The creation date among the values of a QuickTime metadata box (its
// body in data): "keys" names each value, "ilst" holds them by number.
std::string CreationDate(const std::string& data) {
  // QuickTime's metadata box has no version field, the ISO one has.
  size_t begin = 0;
  if (data.size() >= 12 && data.compare(8, 4, "hdlr") != 0 && data.compare(4, 4, "hdlr") != 0)
    return std::string();
  if (data.size() >= 12 && data.compare(8, 4, "hdlr") == 0) begin = 4;
  uint64_t wanted = 0;
  for (const Child& child : Children(data, begin, data.size())) {
    if (child.type == "keys" && child.end - child.body >= 8) {
      const uint64_t count = Be(data, child.body + 4, 4);
      size_t at = child.body + 8;
      for (uint64_t key = 1; key <= count && child.end - at >= 8; ++key) {
        const uint64_t size = Be(data, at, 4);
        if (size < 8 || size > child.end - at) break;
        if (data.compare(at + 8, size - 8, kCreationDateKey) == 0) wanted = key;
        at += size;
      }
    }
    if (child.type != "ilst" || wanted == 0) continue;
    // Each entry is a box whose type is the key's number, holding a
    // "data" box: type and locale, then the value (1: UTF-8 text).
    for (const Child& entry : Children(data, child.body, child.end)) {
      if (Be(entry.type, 0, 4) != wanted) continue;
      for (const Child& value : Children(data, entry.body, entry.end)) {
        if (value.type == "data" && value.end - value.body > 8 && Be(data, value.body, 4) == 1)
          return data.substr(value.body + 8, std::min<size_t>(value.end - value.body - 8, 64));
      }
    }
  }
  return std::string();
}

// Reads the movie box of size at offset at: its header and metadata.
void ReadMovieBox(const RangeSource& file, uint64_t at, const Box& box, MovieHeader* header) {
  const uint64_t length = box.size <= kWholeMovieBox ? box.size : kMovieBoxHead;
  std::string movie;
  if (!file.Read(at, length, &movie) || movie.size() != length) return;
  uint64_t child = box.header;
  for (int i = 0; i < kMaxMovieChildren && child < box.size; ++i) {
    Box inner;
    std::string head;
    const std::string* data = &movie;
    size_t inside = static_cast<size_t>(child);
    if (child + 16 > movie.size()) {
      // Past what was read: the next child's header alone.
      if (!file.Read(at + child, 16, &head)) return;
      data = &head;
      inside = 0;
    }
    if (!BoxAt(*data, inside, box.size - child + inside, &inner)) return;
    if (inner.type == "mvhd" && child + inner.size <= movie.size())
      ParseMovieHeader(movie.substr(inside + inner.header, inner.size - inner.header), header);
    if (inner.type == "meta" && inner.size - inner.header <= kMaxMetadata) {
      std::string metadata;
      if (child + inner.size <= movie.size())
        metadata = movie.substr(static_cast<size_t>(child + inner.header),
                                static_cast<size_t>(inner.size - inner.header));
      else if (!file.Read(at + child + inner.header, inner.size - inner.header, &metadata))
        return;
      header->creation_date = CreationDate(metadata);
      return;  // it follows the movie header
    }
    child += inner.size;
  }
}

}  // namespace

MovieHeader MovieHeader::Read(const RangeSource& file) {
  MovieHeader header;
  uint64_t at = 0;
  // Box headers are read a window at a time: a phone's first boxes (ftyp,
  // wide, the media data's header) come in one read.
  std::string window;
  uint64_t window_at = 0;
  for (int i = 0; i < kMaxTopBoxes && at < file.size(); ++i) {
    if (at < window_at || at - window_at + 16 > window.size()) {
      window_at = at;
      if (!file.Read(at, kHeaderWindow, &window)) return header;
    }
    Box box;
    if (!BoxAt(window, static_cast<size_t>(at - window_at), file.size() - window_at, &box))
      return header;
    if (box.type == "moov") {
      ReadMovieBox(file, at, box, &header);
      return header;
    }
    at += box.size;
  }
  return header;
}

}  // namespace korv
