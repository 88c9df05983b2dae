// Pictures of the skin, read from the theme archive, and the bitmap
// operations the skinned controls share. Coordinates and sizes are in the
// window's logical pixels; a bitmap made for a screen that draws two pixels
// per point carries that scale, and what is composed from it keeps it.
#ifndef TABFERRO_SKIN_IMAGE_UTIL_H
#define TABFERRO_SKIN_IMAGE_UTIL_H

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/string.h>

class ImageUtil {
 public:
  // The archive entry (such as "image/tool/tool_bg.png") as a bitmap;
  // wxNullBitmap when it is missing or cannot be decoded.
  static wxBitmap GetBitmapResource(const wxString& name, long type);
  // The entry together with its double-sized rendering ("NAME@2x.png"),
  // so a window picks the one for its scale; an empty bundle when the
  // entry is missing.
  static wxBitmapBundle GetBitmapBundle(const wxString& name);
  // The bundle's picture for window's scale, carrying that scale; null
  // for an empty bundle.
  static wxBitmap BitmapFor(const wxBitmapBundle& bundle, const wxWindow* window);
  // A bitmap of the logical size at the scale, every pixel transparent.
  static wxBitmap Transparent(const wxSize& size, double scale);
  static wxBitmap GetBackgroundImageFromPosition(const wxBitmap& source, int x, int y, int width,
                                                 int height);
  // Tiles destination with tile. An empty tile would never advance and is
  // refused: nothing is painted and false returned.
  static bool FillBigBitmapWithSmallBitmap(wxBitmap& destination, const wxBitmap& tile);
  // Draws tile repeated over area, the repetition starting at origin, as
  // a panel repeats its background from its top-left corner.
  static void TileOver(wxDC& dc, const wxBitmap& tile, const wxRect& area, const wxPoint& origin);
  // Pixels of the mask colour become transparent, all others opaque.
  static void ConvertMaskToAlpha(wxImage& image);

  static wxString ThemeArchivePath();
};

#endif
