// The strip at the bottom of the main window with one line of status text.
#ifndef TABFERRO_WINDOW_STATUS_BAR_H
#define TABFERRO_WINDOW_STATUS_BAR_H

#include "window/base/skin_panel.h"

class wxStaticText;

class StatusBar : public SkinPanel {
 public:
  StatusBar(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);
  void SetStatusText(const wxString& text);
  wxString GetStatusText() const;
  // It only tells: Tab passes it by.
  bool AcceptsFocusFromKeyboard() const override { return false; }

 private:
  wxStaticText* status_text_;

  wxDECLARE_CLASS(StatusBar);
};

#endif
