#include "window/status_bar.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(StatusBar, wxPanel);

StatusBar::StatusBar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(10);
  status_text_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  0, "staticText");
  status_text_->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                               false, wxEmptyString));
  status_text_->SetForegroundColour(wxColour(255, 255, 255));
  row->Add(status_text_, 0, wxALIGN_CENTER_VERTICAL);
  SetSizer(row);
}

void StatusBar::SetStatusText(const wxString& text) {
  status_text_->SetLabel(text);
  Layout();
}

wxString StatusBar::GetStatusText() const { return status_text_->GetLabel(); }
