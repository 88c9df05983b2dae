// Converts HEIC files to JPEG with the export's converter, one after the
// other, for timing against heif-convert. Prints nothing on success.
//
//   heic-jpeg-bench FILE.heic... OUT_FOLDER
#include <cstdio>
#include <string>

#include "export/heic_jpeg_converter.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: heic-jpeg-bench FILE.heic... OUT_FOLDER\n");
    return 2;
  }
  const std::string out = argv[argc - 1];
  int failed = 0;
  for (int i = 1; i < argc - 1; ++i) {
    std::string name = argv[i];
    name = name.substr(name.rfind('/') + 1);
    name = name.substr(0, name.rfind('.')) + ".jpg";
    int error = 0;
    if (HeicJpegConverter::Convert(argv[i], out + "/" + name, &error) !=
        HeicJpegConverter::Outcome::kConverted) {
      fprintf(stderr, "%s: not converted\n", argv[i]);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}
