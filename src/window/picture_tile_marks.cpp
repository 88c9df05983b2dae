#include "window/picture_tile_marks.h"

#include <wx/intl.h>

#include <cstdio>

namespace {

const wxColour kSlate(46, 59, 72);
const wxColour kSlateEdge(36, 48, 60);
const wxColour kBadge(20, 26, 32, 150);  // dark and see-through, over any picture
const wxColour kGlyph(255, 255, 255, 235);
constexpr int kMargin = 4;

wxFont SmallBoldFont() {
  wxFont font = wxNORMAL_FONT->Bold();
  font.SetPointSize(7);
  return font;
}

}  // namespace

wxString PictureTileMarks::Duration(unsigned long long milliseconds) {
  const unsigned long long seconds = (milliseconds + 500) / 1000;
  char text[48];
  if (seconds >= 3600) {
    std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", seconds / 3600, seconds % 3600 / 60,
                  seconds % 60);
  } else {
    std::snprintf(text, sizeof text, "%llu:%02llu", seconds / 60, seconds % 60);
  }
  return wxString::FromAscii(text);
}

void PictureTileMarks::DrawVideoBackground(wxDC& dc, const wxRect& box) {
  dc.SetPen(wxPen(kSlateEdge, 1));
  dc.SetBrush(wxBrush(kSlate));
  dc.DrawRoundedRectangle(box, 6);
  // A strip of film's sprocket holes along the top and bottom edges.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(255, 255, 255, 40)));
  for (int x = box.x + 9; x + 6 < box.GetRight() - 4; x += 12) {
    dc.DrawRoundedRectangle(x, box.y + 5, 6, 5, 1);
    dc.DrawRoundedRectangle(x, box.GetBottom() - 9, 6, 5, 1);
  }
}

void PictureTileMarks::DrawVideo(wxDC& dc, const wxRect& picture, unsigned long long milliseconds) {
  const wxPoint centre(picture.x + picture.width / 2, picture.y + picture.height / 2);
  const int radius = picture.height >= 60 ? 16 : 11;
  dc.SetPen(wxPen(kGlyph, 2));
  dc.SetBrush(wxBrush(kBadge));
  dc.DrawCircle(centre, radius);
  // The triangle sits a little right of the centre, as the eye expects.
  const int side = radius * 3 / 4;
  const wxPoint play[] = {centre + wxPoint(-side / 2 + 2, -side / 2 - 1),
                          centre + wxPoint(-side / 2 + 2, side / 2 + 1),
                          centre + wxPoint(side / 2 + 3, 0)};
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kGlyph));
  dc.DrawPolygon(3, play);
  if (milliseconds == 0) return;
  dc.SetFont(SmallBoldFont());
  const wxString text = Duration(milliseconds);
  const wxSize extent = dc.GetTextExtent(text);
  const wxRect badge(picture.GetRight() - kMargin - extent.x - 8,
                     picture.GetBottom() - kMargin - extent.y - 2, extent.x + 8, extent.y + 2);
  dc.SetBrush(wxBrush(kBadge));
  dc.DrawRoundedRectangle(badge, badge.height / 2);
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(text, badge.x + 4, badge.y + 1);
}

void PictureTileMarks::DrawLive(wxDC& dc, const wxRect& picture) {
  dc.SetFont(SmallBoldFont());
  // TRANSLATORS: the badge of a Live Photo (a picture with a short video)
  const wxString text = _("LIVE");
  const wxSize extent = dc.GetTextExtent(text);
  const int glyph = 12;
  const wxRect badge(picture.x + kMargin, picture.y + kMargin, glyph + extent.x + 10,
                     (extent.y > glyph ? extent.y : glyph) + 4);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kBadge));
  dc.DrawRoundedRectangle(badge, badge.height / 2);
  // Apple's own sign for it: a dot in two rings.
  const wxPoint centre(badge.x + 4 + glyph / 2, badge.y + badge.height / 2);
  dc.SetBrush(wxBrush(kGlyph));
  dc.DrawCircle(centre, 2);
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.SetPen(wxPen(kGlyph, 1));
  dc.DrawCircle(centre, 4);
  dc.SetPen(wxPen(kGlyph, 1, wxPENSTYLE_DOT));
  dc.DrawCircle(centre, 6);
  dc.SetTextForeground(*wxWHITE);
  dc.DrawText(text, badge.x + 6 + glyph, badge.y + (badge.height - extent.y) / 2);
}
