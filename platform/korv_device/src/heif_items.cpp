#include <korv_device/heif_items.h>

#include <algorithm>

namespace korv {

namespace {

// Top-level boxes looked at before the meta box is given up for lost: a
// HEIF file starts with ftyp and meta.
constexpr int kMaxTopBoxes = 16;
// A camera's meta box holds a few kilobytes of item descriptions.
constexpr uint64_t kMaxMetaBox = 4 * 1024 * 1024;

// Big-endian fields of a part of a string; a read past its end fails.
class Fields {
 public:
  Fields(const std::string& data, size_t at, size_t end) : data_(data), at_(at), end_(end) {}

  bool Read(int bytes, uint64_t* value) {
    *value = 0;
    if (bytes < 0 || bytes > 8 || end_ - at_ < static_cast<size_t>(bytes)) return false;
    for (int i = 0; i < bytes; ++i) *value = *value << 8 | static_cast<uint8_t>(data_[at_++]);
    return true;
  }
  bool Read32(uint32_t* value) {
    uint64_t wide = 0;
    if (!Read(4, &wide)) return false;
    *value = static_cast<uint32_t>(wide);
    return true;
  }
  bool Id(bool wide, uint32_t* id) {
    uint64_t value = 0;
    if (!Read(wide ? 4 : 2, &value)) return false;
    *id = static_cast<uint32_t>(value);
    return true;
  }
  bool Type(std::string* type) {
    if (end_ - at_ < 4) return false;
    *type = data_.substr(at_, 4);
    at_ += 4;
    return true;
  }
  bool Skip(uint64_t bytes) {
    if (end_ - at_ < bytes) return false;
    at_ += static_cast<size_t>(bytes);
    return true;
  }
  // A full box's version (its flags are skipped).
  bool Version(uint64_t* version) { return Read(1, version) && Skip(3); }
  // The header of the next box: its type and where its body and end are.
  bool Box(std::string* type, size_t* body, size_t* end) {
    const size_t start = at_;
    uint64_t size = 0;
    if (!Read(4, &size) || !Type(type)) return false;
    if (size == 1 && !Read(8, &size)) return false;
    if (size == 0) size = end_ - start;
    if (size < at_ - start || size > end_ - start) return false;
    *body = at_;
    *end = start + static_cast<size_t>(size);
    at_ = *end;
    return true;
  }
  size_t at() const { return at_; }
  bool done() const { return at_ >= end_; }

 private:
  const std::string& data_;
  size_t at_;
  size_t end_;
};

}  // namespace

bool HeifItems::ReadAt(uint64_t offset, uint64_t length, std::string* data) {
  if (offset <= head_.size() && length <= head_.size() - offset) {
    *data = head_.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
    return true;
  }
  if (offset > file_->size() || length > file_->size() - offset || length > budget_ - bytes_read_)
    return false;
  data->clear();
  const bool ok = file_->Read(offset, length, data);
  bytes_read_ += data->size();
  return ok && data->size() == length;
}

bool HeifItems::Read(const RangeSource& file, uint64_t head, uint64_t budget) {
  file_ = &file;
  budget_ = budget;
  head = std::min({head, file.size(), budget});
  if (head < 16) return false;
  if (!file.Read(0, head, &head_)) return false;
  bytes_read_ = head_.size();
  uint64_t at = 0;
  for (int i = 0; i < kMaxTopBoxes && at + 8 <= file.size(); ++i) {
    std::string box;
    if (!ReadAt(at, std::min<uint64_t>(16, file.size() - at), &box)) return false;
    Fields fields(box, 0, box.size());
    std::string type;
    uint64_t size = 0;
    if (!fields.Read(4, &size) || !fields.Type(&type)) return false;
    if (size == 1 && !fields.Read(8, &size)) return false;
    if (size == 0) size = file.size() - at;
    const uint64_t header = fields.at();
    if (size < header || size > file.size() - at) return false;
    if (i == 0 && type != "ftyp") return false;
    if (type == "meta") {
      std::string meta;
      boxes_end_ = at + size;
      return size <= kMaxMetaBox && ReadAt(at + header, size - header, &meta) && ParseMeta(meta);
    }
    at += size;
  }
  return false;
}

bool HeifItems::ParseMeta(const std::string& meta) {
  Fields fields(meta, 0, meta.size());
  uint64_t version = 0;
  if (!fields.Version(&version)) return false;
  std::vector<std::pair<std::string, std::string>> boxes;
  while (!fields.done()) {
    std::string type;
    size_t body = 0;
    size_t end = 0;
    if (!fields.Box(&type, &body, &end)) return false;
    boxes.emplace_back(type, meta.substr(body, end - body));
  }
  bool picture = false;
  for (const auto& [type, body] : boxes) {
    if (type == "hdlr") picture = body.size() >= 12 && body.compare(8, 4, "pict") == 0;
    if (type == "pitm") {
      Fields pitm(body, 0, body.size());
      if (!pitm.Version(&version) || !pitm.Id(version != 0, &primary_)) return false;
    }
    if (type == "idat") idat_ = body;
  }
  if (!picture || primary_ == 0) return false;
  // The items first: the other boxes may come before iinf.
  for (const auto& [type, body] : boxes)
    if (type == "iinf" && !ParseItemInfos(body)) return false;
  for (const auto& [type, body] : boxes) {
    if ((type == "iloc" && !ParseLocations(body)) || (type == "iref" && !ParseReferences(body)) ||
        (type == "iprp" && !ParseProperties(body)))
      return false;
  }
  return Find(primary_) != nullptr;
}

bool HeifItems::ParseItemInfos(const std::string& box) {
  Fields fields(box, 0, box.size());
  uint64_t version = 0;
  uint64_t count = 0;
  if (!fields.Version(&version) || !fields.Read(version == 0 ? 2 : 4, &count)) return false;
  while (!fields.done()) {
    std::string type;
    size_t body = 0;
    size_t end = 0;
    if (!fields.Box(&type, &body, &end)) return false;
    if (type != "infe") continue;
    Fields entry(box, body, end);
    uint64_t entry_version = 0;
    uint32_t id = 0;
    Item item;
    if (!entry.Version(&entry_version)) return false;
    if (entry_version < 2) continue;  // the old forms name no item type
    if (!entry.Id(entry_version > 2, &id) || !entry.Skip(2) || !entry.Type(&item.type))
      return false;
    if (items_.emplace(id, item).second) order_.push_back(id);
  }
  return true;
}

bool HeifItems::ParseLocations(const std::string& box) {
  Fields fields(box, 0, box.size());
  uint64_t version = 0;
  uint64_t sizes = 0;
  uint64_t count = 0;
  if (!fields.Version(&version) || version > 2 || !fields.Read(2, &sizes)) return false;
  const int offset_size = static_cast<int>(sizes >> 12);
  const int length_size = static_cast<int>(sizes >> 8 & 15);
  const int base_size = static_cast<int>(sizes >> 4 & 15);
  const int index_size = version == 0 ? 0 : static_cast<int>(sizes & 15);
  if (!fields.Read(version < 2 ? 2 : 4, &count)) return false;
  for (uint64_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    uint64_t method = 0;
    uint64_t base = 0;
    uint64_t extents = 0;
    if (!fields.Id(version == 2, &id)) return false;
    if (version > 0 && !fields.Read(2, &method)) return false;
    if (!fields.Skip(2) || !fields.Read(base_size, &base) || !fields.Read(2, &extents))
      return false;
    std::vector<Extent> list;
    for (uint64_t e = 0; e < extents; ++e) {
      uint64_t index = 0;
      Extent extent;
      if (!fields.Read(index_size, &index) || !fields.Read(offset_size, &extent.offset) ||
          !fields.Read(length_size, &extent.length) || extent.offset > UINT64_MAX - base)
        return false;
      extent.offset += base;
      list.push_back(extent);
    }
    auto found = items_.find(id);
    if (found == items_.end()) continue;
    found->second.in_idat = (method & 15) == 1;
    found->second.by_reference = (method & 15) >= 2;
    found->second.extents = std::move(list);
  }
  return true;
}

bool HeifItems::ParseReferences(const std::string& box) {
  Fields fields(box, 0, box.size());
  uint64_t version = 0;
  if (!fields.Version(&version)) return false;
  while (!fields.done()) {
    Reference reference;
    size_t body = 0;
    size_t end = 0;
    if (!fields.Box(&reference.type, &body, &end)) return false;
    Fields entry(box, body, end);
    uint64_t count = 0;
    if (!entry.Id(version != 0, &reference.from) || !entry.Read(2, &count)) return false;
    for (uint64_t i = 0; i < count; ++i) {
      uint32_t to = 0;
      if (!entry.Id(version != 0, &to)) return false;
      reference.to.push_back(to);
    }
    references_.push_back(std::move(reference));
  }
  return true;
}

bool HeifItems::ParseProperties(const std::string& box) {
  Fields fields(box, 0, box.size());
  std::string associations;
  while (!fields.done()) {
    std::string type;
    size_t body = 0;
    size_t end = 0;
    if (!fields.Box(&type, &body, &end)) return false;
    if (type == "ipma") associations += box.substr(body, end - body);
    if (type != "ipco" || !properties_.empty()) continue;
    Fields container(box, body, end);
    while (!container.done()) {
      Property property;
      size_t property_body = 0;
      size_t property_end = 0;
      if (!container.Box(&property.type, &property_body, &property_end)) return false;
      property.body = box.substr(property_body, property_end - property_body);
      properties_.push_back(std::move(property));
    }
  }
  return associations.empty() || ParseAssociations(associations);
}

bool HeifItems::ParseAssociations(const std::string& box) {
  Fields fields(box, 0, box.size());
  uint64_t version = 0;
  uint64_t flags = 0;
  uint64_t count = 0;
  if (!fields.Read(1, &version) || !fields.Read(3, &flags) || !fields.Read(4, &count)) return false;
  for (uint64_t i = 0; i < count; ++i) {
    uint32_t id = 0;
    uint64_t associated = 0;
    if (!fields.Id(version >= 1, &id) || !fields.Read(1, &associated)) return false;
    auto found = items_.find(id);
    for (uint64_t a = 0; a < associated; ++a) {
      uint64_t index = 0;
      if (!fields.Read(flags & 1 ? 2 : 1, &index)) return false;
      // The high bit marks an essential property; 0 is no property.
      index &= flags & 1 ? 0x7FFF : 0x7F;
      if (index == 0 || index > properties_.size()) continue;
      if (found != items_.end())
        found->second.properties.push_back(static_cast<uint32_t>(index - 1));
    }
  }
  return true;
}

const HeifItems::Item* HeifItems::Find(uint32_t id) const {
  auto found = items_.find(id);
  return found == items_.end() ? nullptr : &found->second;
}

std::vector<uint32_t> HeifItems::ReferringTo(const std::string& type, uint32_t to) const {
  std::vector<uint32_t> ids;
  for (const Reference& reference : references_) {
    if (reference.type == type &&
        std::find(reference.to.begin(), reference.to.end(), to) != reference.to.end())
      ids.push_back(reference.from);
  }
  return ids;
}

std::vector<uint32_t> HeifItems::ReferencesOf(const std::string& type, uint32_t from) const {
  for (const Reference& reference : references_)
    if (reference.type == type && reference.from == from) return reference.to;
  return {};
}

const HeifItems::Property* HeifItems::PropertyOf(uint32_t id, const std::string& type) const {
  const Item* item = Find(id);
  if (!item) return nullptr;
  for (uint32_t index : item->properties)
    if (properties_[index].type == type) return &properties_[index];
  return nullptr;
}

bool HeifItems::Size(uint32_t id, uint32_t* width, uint32_t* height) const {
  const Property* ispe = PropertyOf(id, "ispe");
  if (!ispe) return false;
  Fields fields(ispe->body, 0, ispe->body.size());
  return fields.Skip(4) && fields.Read32(width) && fields.Read32(height);
}

bool HeifItems::FileExtents(uint32_t id, std::vector<Extent>* extents) const {
  const Item* item = Find(id);
  if (!item || item->in_idat || item->by_reference || item->extents.empty()) return false;
  *extents = item->extents;
  for (Extent& extent : *extents) {
    // A length of 0 runs to the end of the file.
    if (extent.offset > file_->size()) return false;
    if (extent.length == 0) extent.length = file_->size() - extent.offset;
    if (extent.length > file_->size() - extent.offset) return false;
  }
  return true;
}

uint64_t HeifItems::DataEnd() const {
  uint64_t end = 0;
  for (const auto& [id, item] : items_) {
    if (item.in_idat || item.by_reference) continue;
    for (const Extent& extent : item.extents)
      if (extent.length <= UINT64_MAX - extent.offset)
        end = std::max(end, extent.offset + extent.length);
  }
  return end;
}

uint64_t HeifItems::DataLength() const {
  uint64_t total = 0;
  for (const auto& [id, item] : items_) {
    if (item.in_idat || item.by_reference) continue;
    for (const Extent& extent : item.extents)
      total = extent.length > UINT64_MAX - total ? UINT64_MAX : total + extent.length;
  }
  return total;
}

bool HeifItems::Data(uint32_t id, uint64_t max, std::string* data) {
  data->clear();
  const Item* item = Find(id);
  if (!item || item->by_reference || item->extents.empty()) return false;
  if (item->in_idat) {
    for (const Extent& extent : item->extents) {
      if (extent.offset > idat_.size()) return false;
      const uint64_t length = extent.length == 0 ? idat_.size() - extent.offset : extent.length;
      if (length > idat_.size() - extent.offset || length > max - data->size()) return false;
      data->append(idat_, static_cast<size_t>(extent.offset), static_cast<size_t>(length));
    }
    return true;
  }
  std::vector<Extent> extents;
  if (!FileExtents(id, &extents)) return false;
  for (const Extent& extent : extents) {
    std::string piece;
    if (extent.length > max - data->size() || !ReadAt(extent.offset, extent.length, &piece))
      return false;
    *data += piece;
  }
  return true;
}

uint32_t HeifItems::ExifItem() const {
  for (uint32_t id : ReferringTo("cdsc", primary_))
    if (const Item* item = Find(id); item && item->type == "Exif") return id;
  for (uint32_t id : order_)
    if (Find(id)->type == "Exif") return id;
  return 0;
}

}  // namespace korv
