#include "window/base/gtk/pw_static_bitmap.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(PwStaticBitmap, wxGenericStaticBitmap);

wxBEGIN_EVENT_TABLE(PwStaticBitmap, PwStaticBitmapBase)
  EVT_ERASE_BACKGROUND(PwStaticBitmap::OnEraseBackground)
wxEND_EVENT_TABLE()

PwStaticBitmap::PwStaticBitmap() { SetBackgroundStyle(wxBG_STYLE_ERASE); }

void PwStaticBitmap::OnEraseBackground(wxEraseEvent& event) {
  piece_.Draw(this, bg_, *event.GetDC());
}
