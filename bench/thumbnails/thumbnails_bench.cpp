// Makes the 100x100 thumbnail of every picture named on the command line,
// as the program's thumbnail worker does for a folder device, and prints
// how many were made and the bytes read per picture.
#include <korv_device/range_source.h>
#include <wx/init.h>

#include <cstdio>

#include "pictures/thumbnail_maker.h"

int main(int argc, char** argv) {
  wxInitializer toolkit;
  int made = 0;
  unsigned long long read = 0;
  for (int i = 1; i < argc; ++i) {
    const korv::RangeSource source = korv::RangeSource::LocalFile(argv[i]);
    made += ThumbnailMaker::Make(source, 100).IsOk();
    read += source.bytes_read();
  }
  const int pictures = argc > 1 ? argc - 1 : 1;
  printf("%d of %d thumbnails made, %llu bytes read per picture\n", made, argc - 1,
         read / static_cast<unsigned long long>(pictures));
  return made == argc - 1 ? 0 : 1;
}
