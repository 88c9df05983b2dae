#include "window/base/gtk/pw_hyperlink_ctrl.h"

#include <wx/dc.h>

wxIMPLEMENT_DYNAMIC_CLASS(PwHyperLinkCtrl, wxGenericHyperlinkCtrl);

wxBEGIN_EVENT_TABLE(PwHyperLinkCtrl, PwHyperLinkCtrlBase)
  EVT_ERASE_BACKGROUND(PwHyperLinkCtrl::OnEraseBackground)
wxEND_EVENT_TABLE()

PwHyperLinkCtrl::PwHyperLinkCtrl() { SetBackgroundStyle(wxBG_STYLE_ERASE); }

void PwHyperLinkCtrl::OnEraseBackground(wxEraseEvent& event) {
  piece_.Draw(this, bg_, *event.GetDC());
}
