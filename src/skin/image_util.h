// Pictures of the skin, read from the theme archive, and the bitmap
// operations the skinned controls share.
#ifndef TABFERRO_SKIN_IMAGE_UTIL_H
#define TABFERRO_SKIN_IMAGE_UTIL_H

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class ImageUtil {
 public:
  // The archive entry (such as "image/tool/tool_bg.png") as a bitmap;
  // wxNullBitmap when it is missing or cannot be decoded.
  static wxBitmap GetBitmapResource(const wxString& name, long type);
  // The same on the heap, owned by the caller; null on failure.
  static wxBitmap* GetBitmapResourceP(const wxString& name, long type);
  static wxBitmap GetBackgroundImageFromPosition(wxBitmap& source, int x, int y, int width,
                                                 int height);
  static wxBitmap* GetBackgroundImageFromPositionP(wxBitmap& source, int x, int y, int width,
                                                   int height);
  // Tiles destination with tile. An empty tile would never advance and is
  // refused: nothing is painted and false returned.
  static bool FillBigBitmapWithSmallBitmap(wxBitmap* destination, wxBitmap* tile);
  // Pixels of the mask colour become transparent, all others opaque.
  static void ConvertMaskToAlpha(wxImage& image);

  static wxString ThemeArchivePath();
};

#endif
