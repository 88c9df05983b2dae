// Writes camera-like pictures into a folder for the thumbnail benchmark and
// for trying the icon views: JPEGs with an Exif thumbnail (every other one
// taken upright, Exif orientation 6) and HEIC files with a thumbnail item.
//
//   thumbnail-corpus FOLDER JPEGS HEICS WIDTH HEIGHT
#include <wx/init.h>

#include <cstdio>
#include <string>

#include "picture_writer.h"

int main(int argc, char** argv) {
  if (argc != 6) {
    fprintf(stderr, "usage: %s FOLDER JPEGS HEICS WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  wxInitializer toolkit;
  const std::string folder = argv[1];
  const int jpegs = std::stoi(argv[2]);
  const int heics = std::stoi(argv[3]);
  const int width = std::stoi(argv[4]);
  const int height = std::stoi(argv[5]);
  const wxColour colours[] = {{200, 60, 50}, {40, 110, 200}, {60, 170, 90}, {230, 180, 40}};
  for (int i = 0; i < jpegs + heics; ++i) {
    const wxColour& left = colours[i % 4];
    const wxColour& right = colours[(i + 1) % 4];
    const wxImage picture = PictureWriter::Halves(width, height, left, right, 12);
    char name[64];
    if (i < jpegs) {
      snprintf(name, sizeof name, "/IMG_%04d.JPG", i);
      const wxImage thumbnail = PictureWriter::Halves(160, 160 * height / width, left, right);
      if (!PictureWriter::Write(folder + name,
                                PictureWriter::Jpeg(picture, i % 2 ? 6 : 1, thumbnail, 90))) {
        return 1;
      }
    } else {
      snprintf(name, sizeof name, "/IMG_%04d.HEIC", i);
      if (!PictureWriter::Heic(picture, folder + name, 320)) return 1;
    }
  }
  return 0;
}
