#include "pictures/heif_declared_sizes.h"

#include <korv_device/range_source.h>
#include <stdint.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// A camera's meta box holds a few kilobytes of item descriptions; the
// pixels lie elsewhere.
constexpr uint64_t kMaxMetaBox = 4 * 1024 * 1024;
// Boxes looked at before the meta box is given up for lost.
constexpr int kMaxTopLevelBoxes = 64;
// A grid's descriptor: version, flags, rows, columns and two 32-bit sizes.
constexpr uint64_t kGridDescriptor = 12;

// Items and properties whose decoded size cannot be read from the boxes
// here: libheif's AV1 and JPEG decoders allocate what their streams say,
// and an overlay's canvas lies in its data. A phone's camera writes none.
const std::set<std::string> kUncheckedItemTypes = {"av01", "jpeg", "iovl"};
const std::set<std::string> kUncheckedProperties = {"av1C", "jpgC"};

// Big-endian reads within a buffer that fail instead of reading past it.
class Bytes {
 public:
  Bytes(const std::string& data, size_t at, size_t end) : data_(data), at_(at), end_(end) {}

  bool Read(int count, uint64_t* value) {
    if (count < 0 || count > 8 || end_ - at_ < static_cast<size_t>(count)) return false;
    *value = 0;
    for (int i = 0; i < count; ++i) {
      *value = (*value << 8) | static_cast<unsigned char>(data_[at_++]);
    }
    return true;
  }
  bool Skip(size_t count) {
    if (end_ - at_ < count) return false;
    at_ += count;
    return true;
  }
  bool Type(std::string* type) {
    if (end_ - at_ < 4) return false;
    *type = data_.substr(at_, 4);
    at_ += 4;
    return true;
  }
  size_t at() const { return at_; }
  size_t end() const { return end_; }

 private:
  const std::string& data_;
  size_t at_;
  size_t end_;
};

struct Box {
  std::string type;
  size_t body;  // where the contents start, after the header
  size_t end;
};

// The boxes in [begin, end) of data.
bool Children(const std::string& data, size_t begin, size_t end, std::vector<Box>* boxes) {
  Bytes bytes(data, begin, end);
  while (bytes.at() < end) {
    const size_t start = bytes.at();
    uint64_t size = 0;
    Box box;
    if (!bytes.Read(4, &size) || !bytes.Type(&box.type)) return false;
    if (size == 1 && !bytes.Read(8, &size)) return false;
    if (size == 0) size = end - start;
    if (size < bytes.at() - start || size > end - start) return false;
    box.body = bytes.at();
    box.end = start + static_cast<size_t>(size);
    boxes->push_back(box);
    bytes.Skip(box.end - bytes.at());
  }
  return true;
}

// Reads an HEVC parameter set's bits after its emulation-prevention bytes
// are taken out.
class Bits {
 public:
  explicit Bits(const std::string& escaped) {
    int zeros = 0;
    for (char c : escaped) {
      const unsigned char byte = static_cast<unsigned char>(c);
      if (zeros >= 2 && byte == 3) {
        zeros = 0;
        continue;
      }
      data_.push_back(byte);
      zeros = byte == 0 ? zeros + 1 : 0;
    }
  }

  bool Read(int count, uint32_t* value) {
    *value = 0;
    for (int i = 0; i < count; ++i) {
      if (position_ / 8 >= data_.size()) return false;
      const int bit = (data_[position_ / 8] >> (7 - position_ % 8)) & 1;
      *value = (*value << 1) | static_cast<uint32_t>(bit);
      ++position_;
    }
    return true;
  }
  bool Skip(int count) {
    position_ += static_cast<size_t>(count);
    return position_ <= data_.size() * 8;
  }
  // An unsigned Exp-Golomb value, ue(v).
  bool Golomb(uint32_t* value) {
    int zeros = 0;
    uint32_t bit = 0;
    while (Read(1, &bit) && bit == 0) {
      if (++zeros > 31) return false;
    }
    if (bit != 1) return false;
    uint32_t rest = 0;
    if (!Read(zeros, &rest)) return false;
    *value = static_cast<uint32_t>((uint64_t{1} << zeros) - 1 + rest);
    return true;
  }

 private:
  std::vector<unsigned char> data_;
  size_t position_ = 0;
};

// The coded picture size of an HEVC sequence parameter set (a NAL unit
// with its two-byte header): the size the decoder allocates.
bool SequenceParameterSetPixels(const std::string& unit, double* pixels) {
  if (unit.size() < 3) return false;
  Bits bits(unit.substr(2));
  uint32_t sub_layers = 0;
  if (!bits.Skip(4) || !bits.Read(3, &sub_layers) || !bits.Skip(1)) return false;
  // profile_tier_level: the general profile and level, then per sub-layer.
  if (!bits.Skip(88 + 8)) return false;
  std::vector<uint32_t> profile(sub_layers), level(sub_layers);
  for (uint32_t i = 0; i < sub_layers; ++i) {
    if (!bits.Read(1, &profile[i]) || !bits.Read(1, &level[i])) return false;
  }
  if (sub_layers > 0 && !bits.Skip(2 * (8 - static_cast<int>(sub_layers)))) return false;
  for (uint32_t i = 0; i < sub_layers; ++i) {
    if ((profile[i] && !bits.Skip(88)) || (level[i] && !bits.Skip(8))) return false;
  }
  uint32_t id = 0, chroma = 0, width = 0, height = 0;
  if (!bits.Golomb(&id) || !bits.Golomb(&chroma)) return false;
  if (chroma == 3 && !bits.Skip(1)) return false;
  if (!bits.Golomb(&width) || !bits.Golomb(&height)) return false;
  *pixels = static_cast<double>(width) * height;
  return true;
}

class Checker {
 public:
  Checker(const korv::RangeSource& source, double max_pixels)
      : source_(source), max_pixels_(max_pixels) {}

  bool MetaWithinLimit(const std::string& meta) {
    std::vector<Box> boxes;
    // meta is a full box: version and flags come first.
    if (meta.size() < 4 || !Children(meta, 4, meta.size(), &boxes)) return false;
    std::map<uint32_t, std::string> item_types;
    for (const Box& box : boxes) {
      if (box.type == "iinf" && !ReadItemTypes(meta, box, &item_types)) return false;
      if (box.type == "iloc" && !ReadLocations(meta, box)) return false;
      if (box.type == "idat") idat_ = meta.substr(box.body, box.end - box.body);
    }
    for (const Box& box : boxes) {
      if (box.type == "iprp" && !PropertiesWithinLimit(meta, box)) return false;
    }
    for (const auto& [id, type] : item_types) {
      if (kUncheckedItemTypes.count(type)) return false;
      if (type == "grid" && !GridWithinLimit(id)) return false;
    }
    return true;
  }

 private:
  struct Location {
    uint64_t method = 0;
    uint64_t base = 0;
    std::vector<std::pair<uint64_t, uint64_t>> extents;  // offset, length
  };

  bool Acceptable(double pixels) const { return pixels > 0 && pixels <= max_pixels_; }

  bool ReadItemTypes(const std::string& meta, const Box& iinf,
                     std::map<uint32_t, std::string>* types) {
    Bytes bytes(meta, iinf.body, iinf.end);
    uint64_t version = 0, count = 0;
    if (!bytes.Read(1, &version) || !bytes.Skip(3) || !bytes.Read(version == 0 ? 2 : 4, &count)) {
      return false;
    }
    std::vector<Box> entries;
    if (!Children(meta, bytes.at(), iinf.end, &entries)) return false;
    for (const Box& entry : entries) {
      if (entry.type != "infe") continue;
      Bytes fields(meta, entry.body, entry.end);
      uint64_t entry_version = 0, id = 0;
      if (!fields.Read(1, &entry_version) || !fields.Skip(3)) return false;
      if (entry_version < 2) continue;  // no item type in the old forms
      std::string type;
      if (!fields.Read(entry_version == 2 ? 2 : 4, &id) || !fields.Skip(2) || !fields.Type(&type)) {
        return false;
      }
      (*types)[static_cast<uint32_t>(id)] = type;
    }
    return true;
  }

  bool ReadLocations(const std::string& meta, const Box& iloc) {
    Bytes bytes(meta, iloc.body, iloc.end);
    uint64_t version = 0, sizes = 0, count = 0;
    if (!bytes.Read(1, &version) || !bytes.Skip(3) || !bytes.Read(2, &sizes)) return false;
    const int offset_size = static_cast<int>(sizes >> 12);
    const int length_size = static_cast<int>((sizes >> 8) & 15);
    const int base_size = static_cast<int>((sizes >> 4) & 15);
    const int index_size = version == 1 || version == 2 ? static_cast<int>(sizes & 15) : 0;
    if (!bytes.Read(version < 2 ? 2 : 4, &count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t id = 0, extents = 0, index = 0;
      Location location;
      if (!bytes.Read(version < 2 ? 2 : 4, &id)) return false;
      if ((version == 1 || version == 2) && !bytes.Read(2, &location.method)) return false;
      location.method &= 15;
      if (!bytes.Skip(2) || !bytes.Read(base_size, &location.base) || !bytes.Read(2, &extents)) {
        return false;
      }
      for (uint64_t e = 0; e < extents; ++e) {
        uint64_t offset = 0, length = 0;
        if (!bytes.Read(index_size, &index) || !bytes.Read(offset_size, &offset) ||
            !bytes.Read(length_size, &length)) {
          return false;
        }
        location.extents.emplace_back(offset, length);
      }
      locations_[static_cast<uint32_t>(id)] = location;
    }
    return true;
  }

  bool PropertiesWithinLimit(const std::string& meta, const Box& iprp) {
    std::vector<Box> containers;
    if (!Children(meta, iprp.body, iprp.end, &containers)) return false;
    for (const Box& container : containers) {
      if (container.type != "ipco") continue;
      std::vector<Box> properties;
      if (!Children(meta, container.body, container.end, &properties)) return false;
      for (const Box& property : properties) {
        if (kUncheckedProperties.count(property.type)) return false;
        if (property.type == "hvcC" && !HevcWithinLimit(meta, property)) return false;
        if (property.type == "ispe") {
          Bytes bytes(meta, property.body, property.end);
          uint64_t width = 0, height = 0;
          if (!bytes.Skip(4) || !bytes.Read(4, &width) || !bytes.Read(4, &height) ||
              !Acceptable(static_cast<double>(width) * static_cast<double>(height))) {
            return false;
          }
        }
      }
    }
    return true;
  }

  // Every sequence parameter set in an HEVC configuration.
  bool HevcWithinLimit(const std::string& meta, const Box& hvcc) {
    Bytes bytes(meta, hvcc.body, hvcc.end);
    uint64_t arrays = 0;
    if (!bytes.Skip(22) || !bytes.Read(1, &arrays)) return false;
    for (uint64_t a = 0; a < arrays; ++a) {
      uint64_t type = 0, units = 0;
      if (!bytes.Read(1, &type) || !bytes.Read(2, &units)) return false;
      for (uint64_t u = 0; u < units; ++u) {
        uint64_t length = 0;
        if (!bytes.Read(2, &length)) return false;
        const size_t start = bytes.at();
        if (!bytes.Skip(length)) return false;
        double pixels = 0;
        if ((type & 0x3F) == 33 &&
            (!SequenceParameterSetPixels(meta.substr(start, length), &pixels) ||
             !Acceptable(pixels))) {
          return false;
        }
      }
    }
    return true;
  }

  // The canvas a grid is pasted into, from its descriptor.
  bool GridWithinLimit(uint32_t id) {
    const auto found = locations_.find(id);
    if (found == locations_.end() || found->second.extents.empty()) return false;
    const Location& location = found->second;
    const uint64_t offset = location.base + location.extents[0].first;
    std::string descriptor;
    if (location.method == 0) {
      if (!source_.Read(offset, kGridDescriptor, &descriptor)) return false;
    } else if (location.method == 1) {
      if (offset >= idat_.size()) return false;
      descriptor = idat_.substr(static_cast<size_t>(offset), kGridDescriptor);
    } else {
      return false;
    }
    Bytes bytes(descriptor, 0, descriptor.size());
    uint64_t flags = 0, width = 0, height = 0;
    if (!bytes.Skip(1) || !bytes.Read(1, &flags) || !bytes.Skip(2)) return false;
    const int field = (flags & 1) ? 4 : 2;
    if (!bytes.Read(field, &width) || !bytes.Read(field, &height)) {
      return false;
    }
    return Acceptable(static_cast<double>(width) * static_cast<double>(height));
  }

  const korv::RangeSource& source_;
  const double max_pixels_;
  std::map<uint32_t, Location> locations_;
  std::string idat_;
};

}  // namespace

bool HeifDeclaredSizes::WithinLimit(const korv::RangeSource& source, const std::string& head,
                                    double max_pixels) {
  uint64_t at = 0;
  for (int i = 0; i < kMaxTopLevelBoxes && at + 8 <= source.size(); ++i) {
    std::string header;
    if (at + 16 <= head.size()) {
      header = head.substr(static_cast<size_t>(at), 16);
    } else if (!source.Read(at, 16, &header)) {
      return false;
    }
    Bytes bytes(header, 0, header.size());
    uint64_t size = 0;
    std::string type;
    if (!bytes.Read(4, &size) || !bytes.Type(&type)) return false;
    if (size == 1 && !bytes.Read(8, &size)) return false;
    if (size == 0) size = source.size() - at;
    if (size < bytes.at() || size > source.size() - at) return false;
    if (type == "meta") {
      if (size > kMaxMetaBox) return false;
      std::string meta;
      if (at + size <= head.size()) {
        meta = head.substr(static_cast<size_t>(at + bytes.at()),
                           static_cast<size_t>(size - bytes.at()));
      } else if (!source.Read(at + bytes.at(), size - bytes.at(), &meta) ||
                 meta.size() != size - bytes.at()) {
        return false;
      }
      return Checker(source, max_pixels).MetaWithinLimit(meta);
    }
    at += size;
  }
  return false;
}
