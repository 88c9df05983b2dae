// A small picture button for dialog captions: a background bitmap (or the
// window's colour) and one picture chosen by the mouse state. It sends the
// ordinary button-clicked command, so its owner handles it like a native
// button.
//
// States: 0 normal (created, enabled), 1 pointer over it, 2 pressed (left
// down or double-click), 3 released after a press, 4 pointer gone,
// 5 not entered by any event, 6 disabled. The click is sent on a release in
// state 2.
#ifndef TABFERRO_WINDOW_BASE_PW_BITMAP_BUTTON_H
#define TABFERRO_WINDOW_BASE_PW_BITMAP_BUTTON_H

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/control.h>

class PwBitmapButton : public wxControl {
 public:
  PwBitmapButton() {}
  PwBitmapButton(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxBORDER_NONE,
                 const wxValidator& validator = wxDefaultValidator);

  // Each drawn in the picture made for the button's scale. None repaints.
  void set_normal_bitmap(const wxBitmapBundle& bitmap) { normal_bitmap_ = bitmap; }
  void set_down_bitmap(const wxBitmapBundle& bitmap) { down_bitmap_ = bitmap; }
  void set_enter_bitmap(const wxBitmapBundle& bitmap) { enter_bitmap_ = bitmap; }
  void set_disable_bitmap(const wxBitmapBundle& bitmap) { disable_bitmap_ = bitmap; }
  void set_background(const wxBitmap& background);
  bool SetBackgroundColour(const wxColour& colour) override;
  bool Enable(bool enable = true) override;
  virtual bool Disable() { return Enable(false); }
  int state() const { return state_; }

 protected:
  wxSize DoGetBestSize() const override { return GetSize(); }
  virtual void OnEnter(wxMouseEvent& event);
  virtual void OnLeave(wxMouseEvent& event);
  virtual void OnDown(wxMouseEvent& event);
  virtual void OnDClick(wxMouseEvent& event);
  virtual void OnUp(wxMouseEvent& event);

 private:
  void OnPaint(wxPaintEvent& event);
  void SetState(int state, bool erase);
  // The picture of the current state; empty when there is none to draw.
  const wxBitmapBundle& StateBitmap() const;

  bool has_background_image_ = false;
  wxBitmap background_;
  wxBitmapBundle normal_bitmap_;
  wxBitmapBundle down_bitmap_;
  wxBitmapBundle enter_bitmap_;
  wxBitmapBundle disable_bitmap_;
  int state_ = 0;

  wxDECLARE_DYNAMIC_CLASS(PwBitmapButton);
  wxDECLARE_EVENT_TABLE();
};

#endif
