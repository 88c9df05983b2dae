#include "pictures/exif_facts.h"

#include <libexif/exif-data.h>

namespace {

int NumberOf(ExifEntry* entry, ExifByteOrder order) {
  if (!entry || entry->components < 1) return 0;
  if (entry->format == EXIF_FORMAT_SHORT && entry->size >= 2)
    return exif_get_short(entry->data, order);
  if (entry->format == EXIF_FORMAT_LONG && entry->size >= 4)
    return static_cast<int>(exif_get_long(entry->data, order));
  return 0;
}

}  // namespace

ExifFacts ExifFacts::FromJpegHead(const std::string& head) {
  ExifFacts facts;
  ExifData* exif = exif_data_new();
  if (!exif) return facts;
  // Only reading: no repairs, no maker notes.
  exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
  exif_data_set_option(exif, EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
  exif_data_load_data(exif, reinterpret_cast<const unsigned char*>(head.data()),
                      static_cast<unsigned>(head.size()));
  const ExifByteOrder order = exif_data_get_byte_order(exif);
  const int orientation =
      NumberOf(exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION), order);
  if (orientation >= 1 && orientation <= 8) facts.orientation = orientation;
  facts.width =
      NumberOf(exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_PIXEL_X_DIMENSION), order);
  facts.height =
      NumberOf(exif_content_get_entry(exif->ifd[EXIF_IFD_EXIF], EXIF_TAG_PIXEL_Y_DIMENSION), order);
  if (exif->data && exif->size > 0) {
    facts.thumbnail.assign(reinterpret_cast<const char*>(exif->data), exif->size);
  }
  exif_data_unref(exif);
  return facts;
}
