// What a picture's Exif block tells a thumbnail maker: which way up the
// picture stands, the small picture the camera stored beside it, and the
// size of the full picture.
#ifndef TABFERRO_PICTURES_EXIF_FACTS_H
#define TABFERRO_PICTURES_EXIF_FACTS_H

#include <string>

class ExifFacts {
 public:
  // Reads the Exif block of a JPEG from its first bytes (the block comes
  // before the picture data, so the head of the file is enough). Facts that
  // are missing keep their defaults.
  static ExifFacts FromJpegHead(const std::string& head);

  int orientation = 1;    // 1 to 8, as Exif numbers them
  std::string thumbnail;  // a JPEG, or empty
  int width = 0;          // of the full picture; 0 when not told
  int height = 0;
};

#endif
