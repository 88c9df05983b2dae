#include "heif_exif.h"

#include <korv_device/heif_items.h>

namespace korv {

std::string HeifExif::Read(const RangeSource& file) {
  HeifItems items;
  std::string block;
  const bool found = items.Read(file, kHead, kMaxBytesRead) && items.ExifItem() != 0 &&
                     items.Data(items.ExifItem(), kMaxBytesRead, &block);
  if (!found || block.size() < 4) return std::string();
  // The block starts with the offset of the TIFF header after those four
  // bytes (past an "Exif\0\0" marker, usually).
  const uint64_t offset = static_cast<uint64_t>(static_cast<uint8_t>(block[0])) << 24 |
                          static_cast<uint8_t>(block[1]) << 16 |
                          static_cast<uint8_t>(block[2]) << 8 | static_cast<uint8_t>(block[3]);
  if (offset > block.size() - 4) return std::string();
  return block.substr(4 + offset);
}

}  // namespace korv
