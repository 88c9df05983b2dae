#include "skin/image_util.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>

#include "base/app_util.h"

wxString ImageUtil::ThemeArchivePath() {
  return AppUtil::getInstallDirectory() + "/Themes/default.zip";
}

wxBitmap ImageUtil::GetBitmapResource(const wxString& name, long type) {
  const wxString location =
      wxFileSystem::FileNameToURL(wxFileName(ThemeArchivePath())) + "#zip:" + name;
  wxFileSystem file_system;
  std::unique_ptr<wxFSFile> entry(file_system.OpenFile(location, wxFS_READ));
  if (!entry) return wxNullBitmap;
  wxImage image;
  {
    wxLogNull quiet;  // a broken entry is reported by the invalid result
    image.LoadFile(*entry->GetStream(), static_cast<wxBitmapType>(type), -1);
  }
  if (!image.IsOk()) return wxNullBitmap;
  wxBitmap bitmap(image, -1);
  return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxBitmap* ImageUtil::GetBitmapResourceP(const wxString& name, long type) {
  const wxBitmap bitmap = GetBitmapResource(name, type);
  return bitmap.IsOk() ? new wxBitmap(bitmap) : nullptr;
}

wxBitmap ImageUtil::GetBackgroundImageFromPosition(wxBitmap& source, int x, int y, int width,
                                                   int height) {
  wxBitmap piece(width, height, -1);
  wxMemoryDC target(piece);
  wxMemoryDC from(source);
  target.Blit(0, 0, width, height, &from, x, y, wxCOPY, true);
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return piece;
}

wxBitmap* ImageUtil::GetBackgroundImageFromPositionP(wxBitmap& source, int x, int y, int width,
                                                     int height) {
  return new wxBitmap(GetBackgroundImageFromPosition(source, x, y, width, height));
}

bool ImageUtil::FillBigBitmapWithSmallBitmap(wxBitmap* destination, wxBitmap* tile) {
  const int tile_width = tile && tile->IsOk() ? tile->GetWidth() : 0;
  const int tile_height = tile && tile->IsOk() ? tile->GetHeight() : 0;
  if (tile_width <= 0 || tile_height <= 0 || !destination || !destination->IsOk()) {
    return false;
  }
  const int width = destination->GetWidth();
  const int height = destination->GetHeight();
  wxMemoryDC target(*destination);
  wxMemoryDC from(*tile);
  for (int y = 0; y <= height; y += tile_height) {
    for (int x = 0; x <= width; x += tile_width) {
      const int w = std::min(tile_width, width - x);
      const int h = std::min(tile_height, height - y);
      if (w > 0 && h > 0) target.Blit(x, y, w, h, &from, 0, 0, wxCOPY, true);
    }
  }
  target.SelectObject(wxNullBitmap);
  from.SelectObject(wxNullBitmap);
  return true;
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
