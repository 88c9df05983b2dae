// A picture file from the device (JPEG, PNG, HEIC, GIF or TIFF, told by its
// content), made into a thumbnail as the tile view does.
#include <korv_device/range_source.h>
#include <stddef.h>
#include <stdint.h>

#include <algorithm>

#include "aborting_assertions.h"
#include "pictures/thumbnail_maker.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartToolkitWithAbortingAssertions();
  // No extension: the format comes from the content alone.
  const korv::RangeSource source(
      "picture", size, [data, size](uint64_t offset, uint64_t length, std::string* out) {
        if (offset > size) return false;
        const size_t count = static_cast<size_t>(std::min<uint64_t>(length, size - offset));
        out->assign(reinterpret_cast<const char*>(data) + offset, count);
        return true;
      });
  ThumbnailMaker::Make(source, 160);
  return 0;
}
