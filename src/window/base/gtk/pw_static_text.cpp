#include "window/base/gtk/pw_static_text.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(PwStaticText, wxGenericStaticText);

wxBEGIN_EVENT_TABLE(PwStaticText, PwStaticTextBase)
  EVT_ERASE_BACKGROUND(PwStaticText::OnEraseBackground)
wxEND_EVENT_TABLE()

PwStaticText::PwStaticText() {
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  SetForegroundColour(*wxWHITE);
}

void PwStaticText::OnEraseBackground(wxEraseEvent& event) {
  piece_.Draw(this, bg_, *event.GetDC());
}
