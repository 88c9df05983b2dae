// What the right pane shows while no device is chosen: how to get one seen.
#ifndef TABFERRO_WINDOW_NO_DEVICE_VIEW_H
#define TABFERRO_WINDOW_NO_DEVICE_VIEW_H

#include "window/base/skin_panel.h"

class wxStaticText;

class NoDeviceView : public SkinPanel {
 public:
  // Takes the background bitmap (may be null).
  NoDeviceView(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
               const wxSize& size);
  void SetupString();
  void ChangeLanguage();

 private:
  wxStaticText* title_;
  wxStaticText* message_;

  wxDECLARE_CLASS(NoDeviceView);
};

#endif
