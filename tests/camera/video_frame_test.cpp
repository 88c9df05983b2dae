// Video thumbnails: the fixture tool's real videos (HEVC turned upright with
// its index last, H.264 with its index first, one cut off near its end) give
// their first frame the way they play; what cannot be decoded gives no
// image, so the tile keeps its placeholder.
#include <gtest/gtest.h>
#include <korv_device/range_source.h>
#include <stdlib.h>

#include <iostream>

#include "fixture_tool.h"
#include "missing_prerequisite.h"
#include "pictures/thumbnail_maker.h"
#include "temp_dir.h"

namespace {

enum class Colour { kRed, kBlue, kOther };

Colour At(const wxImage& image, int x, int y) {
  const int red = image.GetRed(x, y);
  const int blue = image.GetBlue(x, y);
  if (red > 180 && blue < 80) return Colour::kRed;
  if (blue > 180 && red < 80) return Colour::kBlue;
  return Colour::kOther;
}

}  // namespace

TEST(VideoFrameTest, FirstFramesOfPhoneVideosAsTheyPlay) {
  TempDir dir;
  const std::string device = dir.Sub("phone");
  ASSERT_TRUE(WriteFixture(device, {"--preset", "empty", "--videos"}));
  const std::string roll = device + "/DCIM/102APPLE/";
  struct Case {
    std::string name;
    int width, height;
    // Where the frame's red left half went.
    bool red_on_top;
  };
  const Case cases[] = {
      // Recorded 320x240, played turned a quarter clockwise: red on top.
      {"IMG_0020.MOV", 75, 100, true},
      {"IMG_0021.MP4", 100, 75, false},
      // Cut off in its last second: its first frame lies before the cut.
      {"IMG_0022.MP4", 100, 75, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    if (!PathExists(roll + test.name)) SKIP_FOR_MISSING("FFmpeg has no encoder for " + test.name);
    const korv::RangeSource source = korv::RangeSource::LocalFile(roll + test.name);
    const wxImage image = ThumbnailMaker::Make(source, 100);
    ASSERT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), test.width);
    EXPECT_EQ(image.GetHeight(), test.height);
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (test.red_on_top) {
      EXPECT_EQ(At(image, w / 2, h / 5), Colour::kRed);
      EXPECT_EQ(At(image, w / 2, h * 4 / 5), Colour::kBlue);
    } else {
      EXPECT_EQ(At(image, w / 5, h / 2), Colour::kRed);
      EXPECT_EQ(At(image, w * 4 / 5, h / 2), Colour::kBlue);
    }
  }

  // A phone's video cut off before its index (which comes last): nothing to
  // decode, and nothing breaks.
  const std::string hevc = ReadFile(roll + "IMG_0020.MOV");
  for (const size_t kept : {hevc.size() / 2, size_t{40}, size_t{0}}) {
    const std::string cut = hevc.substr(0, kept);
    EXPECT_FALSE(ThumbnailMaker::Make(korv::RangeSource::InMemory(cut, "IMG_0020.MOV"), 100).IsOk())
        << kept;
  }
  // A device read that fails midway.
  const korv::RangeSource failing("IMG_0021.MP4", 1000000,
                                  [](uint64_t offset, uint64_t length, std::string* data) {
                                    if (offset > 0) return false;
                                    data->assign(length, '\0');
                                    return true;
                                  });
  EXPECT_FALSE(ThumbnailMaker::Make(failing, 100).IsOk());
}

TEST(VideoFrameTest, ARealPhoneVideoIsUprightFromAPartOfTheFile) {
  const char* folder = getenv("TABFERRO_REAL_MEDIA");
  const std::string path = std::string(folder ? folder : "") + "/IMG_0615.MOV";
  if (!folder || !PathExists(path)) GTEST_SKIP() << "set TABFERRO_REAL_MEDIA to the real files";
  const korv::RangeSource source = korv::RangeSource::LocalFile(path);
  const wxImage image = ThumbnailMaker::Make(source, 100);
  ASSERT_TRUE(image.IsOk());
  // 1280x720 recorded, played upright.
  EXPECT_EQ(image.GetWidth(), 56);
  EXPECT_EQ(image.GetHeight(), 100);
  std::cout << "IMG_0615.MOV: frame from " << source.bytes_read() << " of " << source.size()
            << " bytes\n";
  EXPECT_LT(source.bytes_read(), source.size() / 2);
}
