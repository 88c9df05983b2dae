// What a tile of the picture icon view says beyond its thumbnail: a video
// shows a play glyph and, when its file states it, its play time; a Live
// Photo a small "LIVE" badge. Drawn over the picture in the skin's slate
// and white, small enough to leave the picture visible.
#ifndef TABFERRO_WINDOW_PICTURE_TILE_MARKS_H
#define TABFERRO_WINDOW_PICTURE_TILE_MARKS_H

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class PictureTileMarks {
 public:
  // "0:07", "12:34", "1:02:03".
  static wxString Duration(unsigned long long milliseconds);
  // A video without a thumbnail of its own: a dark tile filling box.
  static void DrawVideoBackground(wxDC& dc, const wxRect& box);
  // The play glyph in the middle of picture and the play time (when not 0)
  // in its bottom right corner.
  static void DrawVideo(wxDC& dc, const wxRect& picture, unsigned long long milliseconds);
  // The Live Photo badge in the top left corner of picture.
  static void DrawLive(wxDC& dc, const wxRect& picture);
};

#endif
