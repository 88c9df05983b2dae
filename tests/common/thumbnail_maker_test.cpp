#include "pictures/thumbnail_maker.h"

#include <gtest/gtest.h>
#include <korv_device/range_source.h>

#include <functional>

#include "picture_writer.h"
#include "temp_dir.h"

namespace {

const wxColour kRed(220, 30, 30);
const wxColour kBlue(30, 30, 220);
const wxColour kGreen(30, 200, 30);
const wxColour kYellow(230, 230, 30);

// The named colour nearest to a pixel.
std::string ColourAt(const wxImage& image, int x, int y) {
  const struct {
    const char* name;
    wxColour colour;
  } known[] = {{"red", kRed}, {"blue", kBlue}, {"green", kGreen}, {"yellow", kYellow}};
  std::string best;
  int best_distance = 1 << 30;
  for (const auto& candidate : known) {
    const int dr = image.GetRed(x, y) - candidate.colour.Red();
    const int dg = image.GetGreen(x, y) - candidate.colour.Green();
    const int db = image.GetBlue(x, y) - candidate.colour.Blue();
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = candidate.name;
    }
  }
  return best;
}

// A JPEG whose frame header claims a size no thumbnail maker should try.
std::string HugeJpeg() {
  std::string jpeg = PictureWriter::Jpeg(PictureWriter::Halves(16, 16, kRed, kBlue));
  const size_t frame = jpeg.find("\xFF\xC0", 2);
  for (size_t i = 5; i < 9; ++i) jpeg[frame + i] = '\xEA';  // 60,138 x 60,138
  return jpeg;
}

std::string HugePng() {
  std::string png = PictureWriter::Png(PictureWriter::Halves(16, 16, kRed, kBlue));
  for (size_t i = 16; i < 24; ++i) png[i] = i % 4 == 0 ? '\0' : '\x7F';
  return png;
}

struct Case {
  const char* name;
  std::function<bool(const std::string& path)> write;
  // Expected: no thumbnail at all, or its size and the colours of its
  // first and second half along the longer side (so: which way up, and
  // whether the camera's thumbnail was used).
  bool made;
  int width;
  int height;
  const char* first;
  const char* second;
};

std::function<bool(const std::string&)> Bytes(std::function<std::string()> make) {
  return [make](const std::string& path) { return PictureWriter::Write(path, make()); };
}

TEST(ThumbnailMakerTest, MakesUprightUndistortedThumbnailsOrNone) {
  const wxImage landscape = PictureWriter::Halves(400, 300, kRed, kBlue);
  const wxImage camera_thumbnail = PictureWriter::Halves(160, 120, kGreen, kYellow);
  const Case cases[] = {
      {"exif-thumbnail.jpg",
       Bytes([&] { return PictureWriter::Jpeg(landscape, 1, camera_thumbnail); }), true, 100, 75,
       "green", "yellow"},
      {"plain.JPG", Bytes([&] { return PictureWriter::Jpeg(landscape); }), true, 100, 75, "red",
       "blue"},
      // Orientation 6: turned a quarter clockwise, the left half on top.
      {"rotated-thumbnail.jpeg",
       Bytes([&] { return PictureWriter::Jpeg(landscape, 6, camera_thumbnail); }), true, 75, 100,
       "green", "yellow"},
      {"rotated.JPEG", Bytes([&] { return PictureWriter::Jpeg(landscape, 6); }), true, 75, 100,
       "red", "blue"},
      // A thumbnail too small for the tile is passed over.
      {"small-thumbnail.jpg", Bytes([&] {
         return PictureWriter::Jpeg(landscape, 1, PictureWriter::Halves(80, 60, kGreen, kYellow));
       }),
       true, 100, 75, "red", "blue"},
      {"picture.PNG",
       Bytes([&] { return PictureWriter::Png(PictureWriter::Halves(300, 150, kRed, kBlue)); }),
       true, 100, 50, "red", "blue"},
      {"small.png",
       Bytes([&] { return PictureWriter::Png(PictureWriter::Halves(40, 20, kRed, kBlue)); }), true,
       40, 20, "red", "blue"},
      {"animation.Gif",
       [&](const std::string& path) {
         return PictureWriter::Gif(PictureWriter::Halves(120, 60, kRed, kBlue), path);
       },
       false, 0, 0, "", ""},
      // The content decides, not the name.
      {"really-a-png.jpg",
       Bytes([&] { return PictureWriter::Png(PictureWriter::Halves(200, 100, kRed, kBlue)); }),
       true, 100, 50, "red", "blue"},
      {"thumbnail.HEIC",
       [&](const std::string& path) { return PictureWriter::Heic(landscape, path, 160); }, true,
       100, 75, "red", "blue"},
      {"plain.heic",
       [&](const std::string& path) { return PictureWriter::Heic(landscape, path, 0); }, true, 100,
       75, "red", "blue"},
      {"truncated.jpg", Bytes([&] {
         const std::string whole =
             PictureWriter::Jpeg(PictureWriter::Halves(400, 300, kRed, kBlue, 40));
         return whole.substr(0, whole.size() / 2);
       }),
       false, 0, 0, "", ""},
      {"empty.jpg", Bytes([] { return std::string(); }), false, 0, 0, "", ""},
      {"notes.JPG", Bytes([] { return std::string("a text file, not a picture\n"); }), false, 0, 0,
       "", ""},
      {"huge.jpg", Bytes(HugeJpeg), false, 0, 0, "", ""},
      {"huge.png", Bytes(HugePng), false, 0, 0, "", ""},
      {"picture.tif",
       Bytes([&] { return PictureWriter::Tiff(PictureWriter::Halves(300, 150, kRed, kBlue)); }),
       true, 100, 50, "red", "blue"},
      // A few hundred kilobytes that would decode to 121 megapixels.
      {"huge.tiff", Bytes([] { return PictureWriter::WhiteTiff(11000, 11000); }), false, 0, 0, "",
       ""},
      {"unknown.bmp", Bytes([] { return std::string("BM not really"); }), false, 0, 0, "", ""},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Sub(c.name);
    ASSERT_TRUE(c.write(path));
    const wxImage thumbnail = ThumbnailMaker::Make(korv::RangeSource::LocalFile(path), 100);
    ASSERT_EQ(thumbnail.IsOk(), c.made);
    if (!c.made) continue;
    EXPECT_EQ(thumbnail.GetWidth(), c.width);
    EXPECT_EQ(thumbnail.GetHeight(), c.height);
    const bool tall = c.height > c.width;
    const int w = thumbnail.GetWidth();
    const int h = thumbnail.GetHeight();
    EXPECT_EQ(tall ? ColourAt(thumbnail, w / 2, h / 4) : ColourAt(thumbnail, w / 4, h / 2),
              c.first);
    EXPECT_EQ(tall ? ColourAt(thumbnail, w / 2, 3 * h / 4) : ColourAt(thumbnail, 3 * w / 4, h / 2),
              c.second);
  }
}

// Where the picture carries a thumbnail, only the head of the file is read.
TEST(ThumbnailMakerTest, ReadsOnlyTheHeadOfPicturesWithAThumbnail) {
  TempDir dir;
  const wxImage photo = PictureWriter::Halves(1200, 900, kRed, kBlue, 60);
  const wxImage camera_thumbnail = PictureWriter::Halves(160, 120, kGreen, kYellow);
  ASSERT_TRUE(
      PictureWriter::Write(dir.Sub("a.jpg"), PictureWriter::Jpeg(photo, 1, camera_thumbnail)));
  ASSERT_TRUE(PictureWriter::Heic(photo, dir.Sub("b.heic"), 160));
  for (const char* name : {"a.jpg", "b.heic"}) {
    SCOPED_TRACE(name);
    const korv::RangeSource source = korv::RangeSource::LocalFile(dir.Sub(name));
    ASSERT_GT(source.size(), 300u * 1024);
    EXPECT_TRUE(ThumbnailMaker::Make(source, 100).IsOk());
    EXPECT_LT(source.bytes_read(), 128u * 1024);
  }
}

}  // namespace
