// What the right pane shows while no device is chosen: how to get one seen.
#ifndef TABFERRO_WINDOW_NO_DEVICE_VIEW_H
#define TABFERRO_WINDOW_NO_DEVICE_VIEW_H

#include "window/base/skin_panel.h"

class wxHyperlinkCtrl;
class wxHyperlinkEvent;
class wxStaticBitmap;
class wxStaticText;

class NoDeviceView : public SkinPanel {
 public:
  // The background may be empty.
  NoDeviceView(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
               const wxSize& size);
  void SetupString();
  void ChangeLanguage();
  // The links start a detection: off while one runs.
  void EnableLinks(bool enable);

 private:
  void OnSampleLink(wxHyperlinkEvent& event);
  void OnOpenFolderLink(wxHyperlinkEvent& event);
  void OnSize(wxSizeEvent& event);
  void FitToSize();

  wxStaticText* title_;
  wxStaticText* message_;
  wxString message_text_;   // before wrapping
  int wrapped_width_ = -1;  // the view's width the message was wrapped to
  wxStaticBitmap* picture_;
  wxStaticBitmap* cable_;
  wxHyperlinkCtrl* sample_link_;
  wxHyperlinkCtrl* open_folder_link_;

  wxDECLARE_CLASS(NoDeviceView);
};

#endif
