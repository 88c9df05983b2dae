#include "window/base/gtk/pw_background_piece.h"

#include <wx/dc.h>
#include <wx/debug.h>
#include <wx/window.h>

void PwBackgroundPiece::Draw(const wxWindow* control, const wxBitmap* bg, wxDC& dc) {
  if (!bg || !bg->IsOk()) return;
  const wxRect rect(control->GetPosition(), control->GetSize());
  if (rect != rect_ || !piece_.IsOk()) {
    rect_ = rect;
    wxRect cut = rect.Intersect(wxRect(0, 0, bg->GetWidth(), bg->GetHeight()));
    wxASSERT_MSG(bg->GetHeight() >= (cut.y + cut.height),
                 "bg_->GetHeight() >= (rect.y+rect.height)");
    wxASSERT_MSG(bg->GetWidth() >= (cut.x + cut.width), "bg_->GetWidth() >= (rect.x+rect.width)");
    piece_ = cut.IsEmpty() ? wxBitmap() : bg->GetSubBitmap(cut);
  }
  if (piece_.IsOk()) dc.DrawBitmap(piece_, 0, 0, false);
}
