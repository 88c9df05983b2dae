// The start of a picture or camera video: the JPEG segments and the TIFF
// structure of its Exif data, walked by hand; the boxes of a QuickTime or
// MP4 file up to its movie header and metadata; the boxes of a HEIC file
// (ftyp, meta and its items) up to its Exif block.
#include "movie_header.h"
#include "picture_time.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  korv::PictureTime::FromJpeg(bytes);
  const korv::RangeSource file = korv::RangeSource::InMemory(bytes);
  korv::MovieHeader::Read(file);
  korv::PictureTime::FromHeif(file);
  return 0;
}
