#include "pictures/heif_declared_sizes.h"

#include <gtest/gtest.h>
#include <korv_device/range_source.h>

#include <algorithm>
#include <string>

#include "picture_writer.h"
#include "pictures/thumbnail_maker.h"
#include "temp_dir.h"

namespace {

struct Case {
  std::string path;
  bool within;
};

// Pictures made of 64x64 tiles written by heif-enc, whose boxes were then
// written by hand: a 2x2 grid as a camera writes it, the same grid with a
// canvas of 20000x20000 behind an 'ispe' of 128x128, and one tile whose
// stream is 20480x20480 behind an 'ispe' of 64x64.
TEST(HeifDeclaredSizesTest, RefusesSizesThatDisagreeWithIspe) {
  TempDir dir;
  const std::string plain = dir.Sub("plain.heic");
  ASSERT_TRUE(PictureWriter::Heic(PictureWriter::Halves(400, 300, *wxRED, *wxBLUE), plain, 160));
  const Case cases[] = {
      {plain, true},
      {TABFERRO_TEST_PICTURES "/grid-2x2.heic", true},
      {TABFERRO_REGRESSIONS "/heic-grid-larger-than-ispe.heic", false},
      {TABFERRO_REGRESSIONS "/heic-stream-larger-than-ispe.heic", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const korv::RangeSource source = korv::RangeSource::LocalFile(c.path);
    std::string head;
    ASSERT_TRUE(source.ReadAll(&head));
    EXPECT_EQ(HeifDeclaredSizes::WithinLimit(source, head, ThumbnailMaker::kMaxPixels), c.within);
    EXPECT_EQ(ThumbnailMaker::Make(source, 100).IsOk(), c.within);
  }
  // A file cut short is refused until its meta box is whole (the pixels
  // that follow are not looked at here).
  const korv::RangeSource grid =
      korv::RangeSource::LocalFile(TABFERRO_TEST_PICTURES "/grid-2x2.heic");
  std::string whole;
  ASSERT_TRUE(grid.ReadAll(&whole));
  const size_t pixels = whole.find("mdat") - 4;
  for (size_t length = 0; length < whole.size(); ++length) {
    SCOPED_TRACE(length);
    const std::string cut = whole.substr(0, length);
    const korv::RangeSource source("cut.heic", length,
                                   [&cut](uint64_t offset, uint64_t size, std::string* out) {
                                     if (offset > cut.size()) return false;
                                     *out = cut.substr(offset, size);
                                     return true;
                                   });
    EXPECT_EQ(HeifDeclaredSizes::WithinLimit(source, cut.substr(0, std::min<size_t>(length, 64)),
                                             ThumbnailMaker::kMaxPixels),
              length >= pixels);
  }
}

}  // namespace
