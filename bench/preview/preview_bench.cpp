// What opening the preview costs, and a video's tile over a slow cable:
//
//   preview-bench picture FILE...   decodes each picture whole and upright
//       as the preview does and fits it into a 1600x1200 window
//   preview-bench video LATENCY_US FILE...   makes each video's 100-pixel
//       tile through a reader that waits LATENCY_US before every read, as
//       a USB round trip does, and prints the bytes and reads it took
#include <korv_device/range_source.h>
#include <unistd.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "pictures/thumbnail_maker.h"

namespace {

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1200;

int Pictures(int count, char** files) {
  int shown = 0;
  for (int i = 0; i < count; ++i) {
    const wxImage picture =
        ThumbnailMaker::Make(korv::RangeSource::LocalFile(files[i]), ThumbnailMaker::kWholePicture);
    if (!picture.IsOk()) continue;
    const double scale = std::min({1.0, static_cast<double>(kWindowWidth) / picture.GetWidth(),
                                   static_cast<double>(kWindowHeight) / picture.GetHeight()});
    const wxImage fitted =
        picture.Scale(static_cast<int>(picture.GetWidth() * scale),
                      static_cast<int>(picture.GetHeight() * scale), wxIMAGE_QUALITY_HIGH);
    shown += fitted.IsOk();
    if (i == 0)
      printf("%s: %dx%d, shown at %dx%d\n", files[i], picture.GetWidth(), picture.GetHeight(),
             fitted.GetWidth(), fitted.GetHeight());
  }
  return shown == count ? 0 : 1;
}

int Videos(unsigned latency_us, int count, char** files) {
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const korv::RangeSource local = korv::RangeSource::LocalFile(files[i]);
    unsigned reads = 0;
    const korv::RangeSource cable(
        files[i], local.size(),
        [&local, &reads, latency_us](uint64_t offset, uint64_t length, std::string* data) {
          ++reads;
          usleep(latency_us);
          return local.Read(offset, length, data);
        });
    const auto start = std::chrono::steady_clock::now();
    const wxImage tile = ThumbnailMaker::Make(cable, 100);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    made += tile.IsOk();
    printf("%s: %llu of %llu bytes in %u reads, %.1f ms, tile %dx%d\n", files[i],
           static_cast<unsigned long long>(cable.bytes_read()),
           static_cast<unsigned long long>(cable.size()), reads, ms,
           tile.IsOk() ? tile.GetWidth() : 0, tile.IsOk() ? tile.GetHeight() : 0);
  }
  return made == count ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit;
  if (argc >= 3 && strcmp(argv[1], "picture") == 0) return Pictures(argc - 2, argv + 2);
  if (argc >= 4 && strcmp(argv[1], "video") == 0)
    return Videos(static_cast<unsigned>(atoi(argv[2])), argc - 3, argv + 3);
  fprintf(stderr, "usage: preview-bench picture FILE... | video LATENCY_US FILE...\n");
  return 2;
}
