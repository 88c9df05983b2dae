#include <korv_device/safe_plist.h>
#include <stdint.h>
#include <string.h>

#include <utility>
#include <vector>

namespace korv {

namespace {

// Nodes a binary list may expand to: one object referred to from many
// places becomes a node at each place.
constexpr uint64_t kMaxNodes = 1000000;

bool StartsWith(const char* data, size_t size, size_t at, const char* text) {
  size_t length = strlen(text);
  return at <= size && size - at >= length && memcmp(data + at, text, length) == 0;
}

// Where text starts at or after `at`, or size.
size_t Find(const char* data, size_t size, size_t at, const char* text) {
  size_t length = strlen(text);
  for (; at + length <= size; ++at)
    if (memcmp(data + at, text, length) == 0) return at;
  return size;
}

// The deepest nesting of <array> and <dict> elements. Comments, CDATA and
// declarations are skipped as a parser skips them, so that nothing hidden
// in them lowers the count; closing tags never take it below 0.
int XmlDepth(const char* data, size_t size) {
  int depth = 0;
  int deepest = 0;
  size_t at = 0;
  while ((at = Find(data, size, at, "<")) < size) {
    if (StartsWith(data, size, at, "<!--")) {
      at = Find(data, size, at + 4, "-->");
      continue;
    }
    if (StartsWith(data, size, at, "<![CDATA[")) {
      at = Find(data, size, at + 9, "]]>");
      continue;
    }
    if (StartsWith(data, size, at, "<?") || StartsWith(data, size, at, "<!")) {
      at = Find(data, size, at + 2, ">");
      continue;
    }
    bool closing = StartsWith(data, size, at, "</");
    size_t name = at + (closing ? 2 : 1);
    size_t end = Find(data, size, name, ">");
    bool container = StartsWith(data, size, name, "array") || StartsWith(data, size, name, "dict");
    bool empty = end < size && data[end - 1] == '/';
    if (container && closing) {
      if (depth > 0) --depth;
    } else if (container && !empty) {
      if (++depth > deepest) deepest = depth;
    }
    at = end;
  }
  return deepest;
}

// A binary property list ("bplist00"): its objects, found through the
// offset table of its trailer.
class BinaryPlist {
 public:
  BinaryPlist(const char* data, size_t size)
      : data_(reinterpret_cast<const unsigned char*>(data)), size_(size) {}

  // Whether the object tree stays within kMaxDepth and kMaxNodes. A list
  // that cannot be walked is refused too: libplist would refuse it.
  bool IsTame() {
    if (size_ < 8 + 32) return false;
    const unsigned char* trailer = data_ + size_ - 32;
    offset_size_ = trailer[6];
    ref_size_ = trailer[7];
    objects_ = Number(trailer + 8, 8);
    uint64_t top = Number(trailer + 16, 8);
    table_ = Number(trailer + 24, 8);
    if (offset_size_ < 1 || offset_size_ > 8 || ref_size_ < 1 || ref_size_ > 8) return false;
    if (top >= objects_ || table_ >= size_ - 32 || objects_ > (size_ - 32 - table_) / offset_size_)
      return false;
    std::vector<std::pair<uint64_t, int>> pending = {{top, 1}};
    uint64_t nodes = 0;
    while (!pending.empty()) {
      std::pair<uint64_t, int> object = pending.back();
      pending.pop_back();
      if (++nodes > kMaxNodes || object.second > SafePlist::kMaxDepth) return false;
      uint64_t at = Number(data_ + table_ + object.first * offset_size_, offset_size_);
      if (at >= table_) return false;
      unsigned marker = data_[at] >> 4;
      if (marker != 0xA && marker != 0xC && marker != 0xD) continue;
      uint64_t count = data_[at] & 0xF;
      uint64_t refs = at + 1;
      if (count == 0xF && !ReadCount(&refs, &count)) return false;
      if (marker == 0xD) count *= 2;  // keys, then values
      if (count > (table_ - refs) / ref_size_) return false;
      for (uint64_t i = 0; i < count; ++i) {
        uint64_t child = Number(data_ + refs + i * ref_size_, ref_size_);
        if (child >= objects_) return false;
        // libplist stops the program when asked for a key with a NUL.
        if (marker == 0xD && i < count / 2 && !IsKey(child)) return false;
        pending.push_back({child, object.second + 1});
      }
    }
    return true;
  }

 private:
  static uint64_t Number(const unsigned char* p, unsigned bytes) {
    uint64_t value = 0;
    for (unsigned i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
  }

  // Whether an object is a string without a NUL (ASCII or UTF-16).
  bool IsKey(uint64_t object) {
    uint64_t at = Number(data_ + table_ + object * offset_size_, offset_size_);
    if (at >= table_) return false;
    unsigned marker = data_[at] >> 4;
    if (marker != 0x5 && marker != 0x6) return false;
    uint64_t count = data_[at] & 0xF;
    uint64_t start = at + 1;
    if (count == 0xF && !ReadCount(&start, &count)) return false;
    unsigned unit = marker == 0x6 ? 2 : 1;
    if (count > (table_ - start) / unit) return false;
    for (uint64_t i = 0; i < count; ++i)
      if (data_[start + i * unit] == 0 && (unit == 1 || data_[start + i * unit + 1] == 0))
        return false;
    return true;
  }

  // A count too large for the marker's nibble: an integer object follows.
  bool ReadCount(uint64_t* at, uint64_t* count) {
    if (*at >= table_ || data_[*at] >> 4 != 0x1) return false;
    unsigned bytes = 1u << (data_[*at] & 0xF);
    if (bytes > 8 || table_ - *at - 1 < bytes) return false;
    *count = Number(data_ + *at + 1, bytes);
    *at += 1 + bytes;
    return true;
  }

  const unsigned char* data_;
  size_t size_;
  unsigned offset_size_ = 0;
  unsigned ref_size_ = 0;
  uint64_t objects_ = 0;
  uint64_t table_ = 0;
};

}  // namespace

plist_t SafePlist::Parse(const char* data, size_t size) {
  if (!data || size == 0 || size > UINT32_MAX) return nullptr;
  if (StartsWith(data, size, 0, "bplist00")) {
    if (!BinaryPlist(data, size).IsTame()) return nullptr;
  } else if (XmlDepth(data, size) > kMaxDepth) {
    return nullptr;
  }
  plist_t root = nullptr;
  plist_from_memory(data, static_cast<uint32_t>(size), &root);
  return root;
}

bool SafePlist::StringValue(plist_t node, std::string* value) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return false;
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (!text || memchr(text, '\0', length)) return false;
  value->assign(text, length);
  return true;
}

}  // namespace korv
