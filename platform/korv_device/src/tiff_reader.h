// Reads entries of a TIFF structure (the body of a JPEG's Exif segment)
// held in a part of a string, never reading outside that part.
#ifndef KORV_DEVICE_TIFF_READER_H
#define KORV_DEVICE_TIFF_READER_H

#include <stddef.h>
#include <stdint.h>

#include <string>

namespace korv {

class TiffReader {
 public:
  TiffReader(const std::string& data, size_t start, size_t length)
      : data_(data), start_(start), length_(length) {}

  bool Valid() {
    if (length_ < 8) return false;
    if (At(0) == 'I' && At(1) == 'I')
      little_ = true;
    else if (At(0) == 'M' && At(1) == 'M')
      little_ = false;
    else
      return false;
    return U16(2) == 42;
  }
  uint32_t FirstIfd() { return U32(4); }

  // Finds tag in the IFD at offset; returns its value (for ASCII, the text).
  bool FindAscii(uint32_t ifd, uint16_t tag, std::string* text) {
    uint32_t at;
    uint32_t count;
    if (!FindEntry(ifd, tag, 2, &at, &count)) return false;
    uint32_t offset = count <= 4 ? at + 8 : U32(at + 8);
    if (count == 0 || offset >= length_ || count > length_ - offset) return false;
    text->assign(data_, start_ + offset, count);
    size_t nul = text->find('\0');
    if (nul != std::string::npos) text->resize(nul);
    return true;
  }
  bool FindLong(uint32_t ifd, uint16_t tag, uint32_t* value) {
    uint32_t at;
    uint32_t count;
    if (!FindEntry(ifd, tag, 4, &at, &count)) return false;
    *value = U32(at + 8);
    return true;
  }

 private:
  bool FindEntry(uint32_t ifd, uint16_t tag, uint16_t type, uint32_t* at, uint32_t* count) {
    if (ifd > length_ || length_ - ifd < 2) return false;
    uint32_t entries = U16(ifd);
    for (uint32_t i = 0; i < entries; ++i) {
      uint64_t entry = static_cast<uint64_t>(ifd) + 2 + 12ull * i;
      if (entry + 12 > length_) return false;
      uint32_t e = static_cast<uint32_t>(entry);
      if (U16(e) == tag) {
        if (U16(e + 2) != type) return false;
        *at = e;
        *count = U32(e + 4);
        return true;
      }
    }
    return false;
  }
  uint8_t At(size_t i) const { return static_cast<uint8_t>(data_[start_ + i]); }
  uint16_t U16(size_t i) const {
    if (i + 2 > length_) return 0;
    return little_ ? static_cast<uint16_t>(At(i) | At(i + 1) << 8)
                   : static_cast<uint16_t>(At(i) << 8 | At(i + 1));
  }
  uint32_t U32(size_t i) const {
    if (i + 4 > length_) return 0;
    uint32_t a = At(i), b = At(i + 1), c = At(i + 2), d = At(i + 3);
    return little_ ? (a | b << 8 | c << 16 | d << 24) : (a << 24 | b << 16 | c << 8 | d);
  }

  const std::string& data_;
  size_t start_;
  size_t length_;
  bool little_ = true;
};

}  // namespace korv

#endif
