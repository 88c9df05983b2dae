#include "skin/image_util.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include <algorithm>

namespace {

wxBitmap Solid(int width, int height, const wxColour& colour) {
  wxBitmap bitmap(width, height, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

}  // namespace

TEST(ImageUtil, ReadsThemeEntriesAndAnswersNothingForMissingOnes) {
  const wxBitmap strip = ImageUtil::GetBitmapResource("image/tool/tool_bg.png", wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(strip.IsOk()) << ImageUtil::ThemeArchivePath();
  EXPECT_EQ(strip.GetHeight(), 42);
  EXPECT_FALSE(ImageUtil::GetBitmapResource("image/none.png", wxBITMAP_TYPE_PNG).IsOk());
  EXPECT_FALSE(ImageUtil::GetBitmapBundle("image/none.png").IsOk());
  // Not a picture: the archive's folder entry.
  EXPECT_FALSE(ImageUtil::GetBitmapResource("image/tool", wxBITMAP_TYPE_PNG).IsOk());
}

TEST(ImageUtil, CutsARectangleOfTheRequestedSize) {
  wxBitmap source = Solid(40, 30, *wxRED);
  {
    wxMemoryDC dc(source);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.DrawRectangle(20, 10, 20, 20);
  }
  const wxBitmap piece = ImageUtil::GetBackgroundImageFromPosition(source, 15, 5, 10, 10);
  EXPECT_EQ(piece.GetSize(), wxSize(10, 10));
  EXPECT_EQ(PixelAt(piece, 0, 0), *wxRED);
  EXPECT_EQ(PixelAt(piece, 9, 9), *wxBLUE);

  // Reaching past the source's edge still gives the requested size.
  const wxBitmap beyond = ImageUtil::GetBackgroundImageFromPosition(source, 35, 25, 20, 20);
  EXPECT_EQ(beyond.GetSize(), wxSize(20, 20));
  EXPECT_EQ(PixelAt(beyond, 0, 0), *wxBLUE);
}

// A bundle holds the picture and its double-sized rendering; for a screen
// of two pixels per point it hands out the double one, marked as such, so
// it is drawn at the picture's size in points with all its pixels.
TEST(ImageUtil, ABundleHasTheThemesDoubleSizedPicture) {
  const wxBitmapBundle icon = ImageUtil::GetBitmapBundle("image/client/navigation/music.png");
  ASSERT_TRUE(icon.IsOk());
  EXPECT_EQ(icon.GetDefaultSize(), wxSize(16, 16));
  const wxBitmap twice = icon.GetBitmap(wxSize(32, 32));
  const wxBitmap made =
      ImageUtil::GetBitmapResource("image/client/navigation/music@2x.png", wxBITMAP_TYPE_PNG);
  ASSERT_TRUE(made.IsOk());
  // The very pixels rendered at 32, not the 16 scaled up.
  const wxImage got = twice.ConvertToImage();
  const wxImage want = made.ConvertToImage();
  ASSERT_EQ(got.GetSize(), want.GetSize());
  EXPECT_TRUE(std::equal(want.GetData(), want.GetData() + 32 * 32 * 3, got.GetData()));
}

// Cutting and tiling work in points: at scale 2 every piece keeps its two
// pixels per point, and a tile's pattern repeats every tile's points.
TEST(ImageUtil, CuttingAndTilingKeepTheScale) {
  wxImage pixels(4, 4);  // one point of 2x2 red pixels, one of blue, each row
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) pixels.SetRGB(x, y, x < 2 ? 255 : 0, 0, x < 2 ? 0 : 255);
  }
  wxBitmap tile(pixels);
  tile.SetScaleFactor(2);
  ASSERT_EQ(tile.GetLogicalSize(), wxSize(2, 2));

  wxBitmap strip;
  strip.CreateScaled(7, 2, wxBITMAP_SCREEN_DEPTH, 2);
  ASSERT_TRUE(ImageUtil::FillBigBitmapWithSmallBitmap(strip, tile));
  EXPECT_EQ(strip.GetSize(), wxSize(14, 4));
  for (int x = 0; x < 14; ++x) {
    const bool red = (x / 2) % 2 == 0;
    ASSERT_EQ(PixelAt(strip, x, 3), red ? *wxRED : *wxBLUE) << x;
  }

  const wxBitmap piece = ImageUtil::GetBackgroundImageFromPosition(strip, 1, 0, 2, 2);
  EXPECT_EQ(piece.GetScaleFactor(), 2);
  EXPECT_EQ(piece.GetSize(), wxSize(4, 4));
  EXPECT_EQ(PixelAt(piece, 0, 0), *wxBLUE);
  EXPECT_EQ(PixelAt(piece, 1, 0), *wxBLUE);
  EXPECT_EQ(PixelAt(piece, 2, 0), *wxRED);
}

TEST(ImageUtil, TilesCoverTheWholeDestination) {
  struct Case {
    wxSize destination;
    wxSize tile;
  } cases[] = {{{25, 20}, {10, 10}}, {{8, 6}, {10, 10}}, {{30, 30}, {10, 10}}};
  for (const Case& c : cases) {
    wxBitmap destination = Solid(c.destination.x, c.destination.y, *wxBLACK);
    wxBitmap tile = Solid(c.tile.x, c.tile.y, *wxGREEN);
    EXPECT_TRUE(ImageUtil::FillBigBitmapWithSmallBitmap(destination, tile));
    const wxImage image = destination.ConvertToImage();
    for (int y = 0; y < c.destination.y; ++y) {
      for (int x = 0; x < c.destination.x; ++x) {
        ASSERT_EQ(image.GetGreen(x, y), 255) << x << "," << y;
        ASSERT_EQ(image.GetRed(x, y), 0) << x << "," << y;
      }
    }
  }
}

TEST(ImageUtil, AnEmptyTileIsRefused) {
  wxBitmap destination = Solid(20, 20, *wxBLACK);
  wxBitmap empty;
  EXPECT_FALSE(ImageUtil::FillBigBitmapWithSmallBitmap(destination, empty));
  EXPECT_EQ(PixelAt(destination, 5, 5), *wxBLACK);
}

TEST(ImageUtil, OnlyPixelsOfTheMaskColourBecomeTransparent) {
  wxImage image(3, 1);
  image.SetRGB(0, 0, 255, 0, 255);
  image.SetRGB(1, 0, 255, 0, 254);
  image.SetRGB(2, 0, 0, 0, 0);
  image.SetMaskColour(255, 0, 255);
  ImageUtil::ConvertMaskToAlpha(image);
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_FALSE(image.HasMask());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_EQ(image.GetAlpha(1, 0), 255);
  EXPECT_EQ(image.GetAlpha(2, 0), 255);
}
