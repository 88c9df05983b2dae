// A borderless, rounded dialog drawn from one theme picture, with its own
// close and minimize buttons, a logo, the product and notice lines, a link
// to the home page and an "Ok" button; dragged by its empty surface.
#ifndef TABFERRO_WINDOW_ABOUT_DIALOG_BASE_H
#define TABFERRO_WINDOW_ABOUT_DIALOG_BASE_H

#include <wx/dialog.h>

class wxButton;

class AboutDialogBase : public wxDialog {
 public:
  // Caption buttons.
  static const int kCloseButtonId = 2;
  static const int kMinimizeButtonId = 3;

  AboutDialogBase() {}

  // The background may be invalid: the box then shows its colour.
  virtual bool Create(const wxBitmap& background, wxWindow* parent, int id, const wxString& title,
                      const wxPoint& pos, const wxSize& size, long style);
  virtual void OnPaint(wxPaintEvent& event);
  virtual void PaintTitle(wxDC& dc);
  virtual void PaintBg(wxDC& dc);
  virtual void CreateOkButton();
  virtual void CreateControl();
  virtual void CreateTitleControl();
  virtual void OnLeftDown(wxMouseEvent& event);
  virtual void OnMouseMove(wxMouseEvent& event);
  virtual void OnLeftUp(wxMouseEvent& event);
  virtual void SetShapeRegion(int width, int height);

  void OnCloseWindow(wxCommandEvent& event);
  void OnMinWindow(wxCommandEvent& event);

 protected:
  wxBitmap logo_;
  wxBitmap background_;
  wxPoint grab_offset_;
  wxButton* ok_button_ = nullptr;

 private:
  wxDECLARE_DYNAMIC_CLASS(AboutDialogBase);
  wxDECLARE_EVENT_TABLE();
};

#endif
