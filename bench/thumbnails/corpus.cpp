// Writes camera-like pictures into a folder for the thumbnail benchmark and
// for trying the icon views: JPEGs with an Exif thumbnail (every other one
// taken upright, Exif orientation 6) and HEIC files with a thumbnail item.
// With DISTINCT, only that many pictures of each format are encoded and the
// others are copies of them: a 12-megapixel HEIC takes heif-enc many
// seconds, and the thumbnail makers' work does not depend on the content.
//
//   thumbnail-corpus FOLDER JPEGS HEICS WIDTH HEIGHT [DISTINCT]
#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "picture_writer.h"

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    fprintf(stderr, "usage: %s FOLDER JPEGS HEICS WIDTH HEIGHT [DISTINCT]\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  const std::string folder = argv[1];
  const int jpegs = std::stoi(argv[2]);
  const int heics = std::stoi(argv[3]);
  const int width = std::stoi(argv[4]);
  const int height = std::stoi(argv[5]);
  const int distinct = argc == 7 ? std::stoi(argv[6]) : jpegs + heics;
  const wxColour colours[] = {{200, 60, 50}, {40, 110, 200}, {60, 170, 90}, {230, 180, 40}};
  for (int i = 0; i < jpegs + heics; ++i) {
    const wxColour& left = colours[i % 4];
    const wxColour& right = colours[(i + 1) % 4];
    char name[64];
    const bool jpeg = i < jpegs;
    snprintf(name, sizeof name, jpeg ? "/IMG_%04d.JPG" : "/IMG_%04d.HEIC", i);
    const int first = jpeg ? 0 : jpegs;
    if (i - first >= distinct) {
      char original[64];
      snprintf(original, sizeof original, jpeg ? "/IMG_%04d.JPG" : "/IMG_%04d.HEIC",
               first + (i - first) % distinct);
      std::error_code error;
      if (!std::filesystem::copy_file(folder + original, folder + name, error)) return 1;
      continue;
    }
    const wxImage picture = PictureWriter::Halves(width, height, left, right, 12);
    if (jpeg) {
      const wxImage thumbnail = PictureWriter::Halves(160, 160 * height / width, left, right);
      if (!PictureWriter::Write(folder + name,
                                PictureWriter::Jpeg(picture, i % 2 ? 6 : 1, thumbnail, 90))) {
        return 1;
      }
    } else {
      if (!PictureWriter::Heic(picture, folder + name, 320)) return 1;
    }
  }
  return 0;
}
