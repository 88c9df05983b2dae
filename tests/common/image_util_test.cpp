#include "skin/image_util.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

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
  wxBitmap* icon =
      ImageUtil::GetBitmapResourceP("image/client/navigation/music.png", wxBITMAP_TYPE_PNG);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetSize(), wxSize(16, 16));
  delete icon;

  EXPECT_FALSE(ImageUtil::GetBitmapResource("image/none.png", wxBITMAP_TYPE_PNG).IsOk());
  EXPECT_EQ(ImageUtil::GetBitmapResourceP("image/none.png", wxBITMAP_TYPE_PNG), nullptr);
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
  wxBitmap* beyond = ImageUtil::GetBackgroundImageFromPositionP(source, 35, 25, 20, 20);
  EXPECT_EQ(beyond->GetSize(), wxSize(20, 20));
  EXPECT_EQ(PixelAt(*beyond, 0, 0), *wxBLUE);
  delete beyond;
}

TEST(ImageUtil, TilesCoverTheWholeDestination) {
  struct Case {
    wxSize destination;
    wxSize tile;
  } cases[] = {{{25, 20}, {10, 10}}, {{8, 6}, {10, 10}}, {{30, 30}, {10, 10}}};
  for (const Case& c : cases) {
    wxBitmap destination = Solid(c.destination.x, c.destination.y, *wxBLACK);
    wxBitmap tile = Solid(c.tile.x, c.tile.y, *wxGREEN);
    EXPECT_TRUE(ImageUtil::FillBigBitmapWithSmallBitmap(&destination, &tile));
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
  EXPECT_FALSE(ImageUtil::FillBigBitmapWithSmallBitmap(&destination, &empty));
  EXPECT_FALSE(ImageUtil::FillBigBitmapWithSmallBitmap(&destination, nullptr));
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
