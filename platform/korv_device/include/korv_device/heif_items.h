// The items of a HEIC / HEIF file as its boxes describe them (ftyp, meta
// with hdlr, pitm, iinf, iloc, iref, idat and iprp), read without libheif:
// which item is the picture, which are its thumbnails and its Exif block,
// where each item's bytes lie and which properties it has. A camera keeps
// all of this in the first few kilobytes, apart from the picture data, so
// a picture's date or thumbnail costs a few ranged reads however large the
// picture is. Every size is checked against what holds it: a broken or
// hostile file gives "not a HEIF file" or a missing item, never a read
// outside the bounds given.
#ifndef KORV_DEVICE_HEIF_ITEMS_H
#define KORV_DEVICE_HEIF_ITEMS_H

#include <korv_device/range_source.h>
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

namespace korv {

class HeifItems {
 public:
  struct Extent {
    uint64_t offset = 0;  // in the file, or in idat
    uint64_t length = 0;
  };
  struct Item {
    std::string type;           // "hvc1", "grid", "Exif", ...
    bool in_idat = false;       // construction method 1
    bool by_reference = false;  // construction method 2: not read here
    std::vector<Extent> extents;
    std::vector<uint32_t> properties;  // indexes into properties(), from 0
  };
  struct Property {
    std::string type;  // "hvcC", "ispe", "irot", ...
    std::string body;  // after the box header
  };

  // Reads the boxes of file up to and with the meta box. The first head
  // bytes are read at once (a camera's meta box and often its thumbnail
  // and Exif block lie there); all reads together stay within budget
  // bytes. False when the file is not a HEIF file, or its meta box cannot
  // be read within the budget.
  bool Read(const RangeSource& file, uint64_t head, uint64_t budget);

  uint32_t primary() const { return primary_; }
  // Where the boxes that describe the file end: the end of its meta box.
  uint64_t boxes_end() const { return boxes_end_; }
  const Item* Find(uint32_t id) const;
  // The items that refer to "to" by a reference of this type ("thmb" for
  // thumbnails, "cdsc" for metadata such as Exif), in file order.
  std::vector<uint32_t> ReferringTo(const std::string& type, uint32_t to) const;
  // The items "from" refers to by a reference of this type ("dimg": the
  // tiles of a grid, in order).
  std::vector<uint32_t> ReferencesOf(const std::string& type, uint32_t from) const;
  const std::vector<Property>& properties() const { return properties_; }
  // The first property of this type that item id has, or null.
  const Property* PropertyOf(uint32_t id, const std::string& type) const;
  // The size that item id declares in its "ispe" property.
  bool Size(uint32_t id, uint32_t* width, uint32_t* height) const;
  // Where item id lies in the file: false when it lies in idat or
  // elsewhere than in the file's own bytes.
  bool FileExtents(uint32_t id, std::vector<Extent>* extents) const;
  // Where the last item's data in the file ends, as the boxes say: past
  // the file's end when it was cut short.
  uint64_t DataEnd() const;
  // The bytes of all items in the file together, as the boxes say (the
  // file's size or less, unless items share data or lie).
  uint64_t DataLength() const;
  // The bytes of item id, its extents joined, read from what was read
  // already where it can; false when they are more than max or cannot be
  // read within the budget.
  bool Data(uint32_t id, uint64_t max, std::string* data);
  // The first Exif item that describes the picture (or, in a file that
  // does not say, any), or 0.
  uint32_t ExifItem() const;

 private:
  struct Reference {
    std::string type;
    uint32_t from = 0;
    std::vector<uint32_t> to;
  };

  bool ReadAt(uint64_t offset, uint64_t length, std::string* data);
  bool ParseMeta(const std::string& meta);
  bool ParseItemInfos(const std::string& box);
  bool ParseLocations(const std::string& box);
  bool ParseReferences(const std::string& box);
  bool ParseProperties(const std::string& box);
  bool ParseAssociations(const std::string& box);

  const RangeSource* file_ = nullptr;
  uint64_t budget_ = 0;
  uint64_t bytes_read_ = 0;
  std::string head_;
  uint32_t primary_ = 0;
  uint64_t boxes_end_ = 0;
  std::map<uint32_t, Item> items_;
  std::vector<uint32_t> order_;  // item ids as iinf lists them
  std::vector<Reference> references_;
  std::vector<Property> properties_;
  std::string idat_;
};

}  // namespace korv

#endif
