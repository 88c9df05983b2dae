#include "skin/image_util.h"

#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/window.h>

#include <algorithm>

#include "base/app_util.h"
#include "skin/theme_archive.h"

wxString ImageUtil::ThemeArchivePath() {
  return AppUtil::getInstallDirectory() + "/Themes/default.zip";
}

wxBitmap ImageUtil::GetBitmapResource(const wxString& name, long type) {
  const std::string* bytes = ThemeArchive::Entry(ThemeArchivePath(), name);
  if (!bytes) return wxNullBitmap;
  wxMemoryInputStream stream(bytes->data(), bytes->size());
  wxImage image;
  {
    wxLogNull quiet;  // a broken entry is reported by the invalid result
    image.LoadFile(stream, static_cast<wxBitmapType>(type), -1);
  }
  if (!image.IsOk()) return wxNullBitmap;
  wxBitmap bitmap(image, -1);
  return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxBitmapBundle ImageUtil::GetBitmapBundle(const wxString& name) {
  const wxBitmap single = GetBitmapResource(name, wxBITMAP_TYPE_PNG);
  if (!single.IsOk()) return wxBitmapBundle();
  wxString stem = name;
  if (!stem.EndsWith(".png", &stem)) return wxBitmapBundle(single);
  const wxBitmap twice = GetBitmapResource(stem + "@2x.png", wxBITMAP_TYPE_PNG);
  if (!twice.IsOk() || twice.GetSize() != single.GetSize() * 2) return wxBitmapBundle(single);
  return wxBitmapBundle::FromBitmaps(single, twice);
}

wxBitmap ImageUtil::BitmapFor(const wxBitmapBundle& bundle, const wxWindow* window) {
  if (!bundle.IsOk()) return wxNullBitmap;
  return window ? bundle.GetBitmapFor(window) : bundle.GetBitmap(wxDefaultSize);
}

wxBitmap ImageUtil::Transparent(const wxSize& size, double scale) {
  const wxSize pixels(wxRound(size.x * scale), wxRound(size.y * scale));
  wxImage clear(std::max(pixels.x, 1), std::max(pixels.y, 1));
  clear.InitAlpha();
  std::fill(clear.GetAlpha(), clear.GetAlpha() + clear.GetWidth() * clear.GetHeight(), 0);
  wxBitmap bitmap(clear);
  bitmap.SetScaleFactor(scale);
  return bitmap;
}

wxBitmap ImageUtil::GetBackgroundImageFromPosition(const wxBitmap& source, int x, int y, int width,
                                                   int height) {
  wxBitmap piece;
  piece.CreateScaled(width, height, wxBITMAP_SCREEN_DEPTH, source.GetScaleFactor());
  wxMemoryDC target(piece);
  wxMemoryDC from;
  from.SelectObjectAsSource(source);
  target.Blit(0, 0, width, height, &from, x, y, wxCOPY, true);
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return piece;
}

bool ImageUtil::FillBigBitmapWithSmallBitmap(wxBitmap& destination, const wxBitmap& tile) {
  if (!tile.IsOk() || tile.GetWidth() <= 0 || tile.GetHeight() <= 0 || !destination.IsOk()) {
    return false;
  }
  wxMemoryDC target(destination);
  TileOver(target, tile, wxRect(target.GetSize()), wxPoint(0, 0));
  target.SelectObject(wxNullBitmap);
  return true;
}

void ImageUtil::TileOver(wxDC& dc, const wxBitmap& tile, const wxRect& area,
                         const wxPoint& origin) {
  const wxSize step = tile.IsOk() ? tile.GetLogicalSize() : wxSize();
  if (step.x <= 0 || step.y <= 0 || area.IsEmpty()) return;
  wxDCClipper clip(dc, area);
  // The first tile at or before the area's corner on the repetition's grid.
  auto first = [](int from, int start, int size) {
    const int offset = ((from - start) % size + size) % size;
    return from - offset;
  };
  for (int y = first(area.y, origin.y, step.y); y < area.GetBottom() + 1; y += step.y) {
    for (int x = first(area.x, origin.x, step.x); x < area.GetRight() + 1; x += step.x) {
      dc.DrawBitmap(tile, x, y, true);
    }
  }
}

void ImageUtil::ConvertMaskToAlpha(wxImage& image) {
  wxASSERT_MSG(image.HasMask(), "image.HasMask()");
  wxASSERT_MSG(!image.HasAlpha(), "!image.HasAlpha()");
  const unsigned char mask_red = image.GetMaskRed();
  const unsigned char mask_green = image.GetMaskGreen();
  const unsigned char mask_blue = image.GetMaskBlue();
  image.InitAlpha();  // turns the mask into alpha itself; redone below exactly
  const unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
  for (long i = 0; i < pixels; ++i, rgb += 3) {
    const bool masked = rgb[0] == mask_red && rgb[1] == mask_green && rgb[2] == mask_blue;
    alpha[i] = masked ? 0 : 255;
  }
  image.SetMask(false);
}
