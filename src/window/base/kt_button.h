// The skinned push button of the main window (title-bar boxes, the tool
// strip's view buttons). It draws the piece of its parent's background
// under it, then its normal picture, then the picture of its state over
// that, so pictures with soft edges blend into the skin. A click (press and
// release on the button without leaving it), or Space or Enter while it has
// the keyboard, sends the ordinary button-clicked command.
#ifndef TABFERRO_WINDOW_BASE_KT_BUTTON_H
#define TABFERRO_WINDOW_BASE_KT_BUTTON_H

#include <wx/bmpbndl.h>
#include <wx/control.h>

class KTButton : public wxControl {
 public:
  enum MouseState { kAway = 0, kOver = 1, kPressed = 2 };

  KTButton() {}
  // background is the parent's, repeated from the parent's top-left corner
  // (may be empty). normal is required and sets the size; the others may
  // be empty. Each is drawn in the picture made for the button's scale.
  KTButton(const wxBitmapBundle& background, const wxBitmapBundle& normal,
           const wxBitmapBundle& current, const wxBitmapBundle& pressed, wxWindow* parent,
           wxWindowID id, const wxPoint& pos);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos);
  // A hidden button forgets the pointer: it comes back in its normal look.
  bool Show(bool show = true) override;
  int mouse_state() const { return mouse_state_; }

 protected:
  wxSize DoGetBestSize() const override;
  // The tip names the button for screen readers too.
  void DoSetToolTipText(const wxString& tip) override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnFocusChanged(wxFocusEvent& event);
  void OnEnterWindow(wxMouseEvent& event);
  void OnLeaveWindow(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& key);
  void Click();
  void SetMouseState(int state);
  void DrawParentBackground(wxDC& dc);
  // The picture drawn over the normal one; empty for none.
  const wxBitmapBundle& Overlay() const;

  wxBitmapBundle background_;
  wxBitmapBundle normal_;
  wxBitmapBundle current_;
  wxBitmapBundle pressed_;
  int mouse_state_ = kAway;

  wxDECLARE_DYNAMIC_CLASS(KTButton);
  wxDECLARE_EVENT_TABLE();
};

#endif
