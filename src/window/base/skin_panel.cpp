#include "window/base/skin_panel.h"

#include <wx/dc.h>

#include "skin/image_util.h"

void SkinPanel::SetBackgroundBitmap(const wxBitmapBundle& picture) {
  background_ = picture;
  Unbind(wxEVT_ERASE_BACKGROUND, &SkinPanel::OnEraseBackground, this);
  if (background_.IsOk()) Bind(wxEVT_ERASE_BACKGROUND, &SkinPanel::OnEraseBackground, this);
}

void SkinPanel::OnEraseBackground(wxEraseEvent& event) {
  ImageUtil::TileOver(*event.GetDC(), ImageUtil::BitmapFor(background_, this),
                      wxRect(GetClientSize()), wxPoint(0, 0));
}
