// The start of a picture: the JPEG segments and the TIFF structure of its
// Exif data, walked by hand.
#include "picture_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  korv::PictureTime::FromJpeg(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
