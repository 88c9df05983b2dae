// A skinned push button whose width follows its label: each state picture
// is cut into a left end, a stretchable middle and a right end, and the
// middle is repeated under the label, so one set of pictures serves any
// text in any language.
#ifndef TABFERRO_WINDOW_BASE_PW_WORD_BUTTON_H
#define TABFERRO_WINDOW_BASE_PW_WORD_BUTTON_H

#include <wx/bitmap.h>
#include <wx/control.h>

enum PwWordButtonBgMode {
  kCropBackground = 0,    // the background picture cut at the button's place
  kStripBackground = 1,   // a strip repeated sideways, rows at the button's height
  kColourBackground = 2,  // the window's background colour
};

class PwWordButton : public wxControl {
 public:
  PwWordButton() {}
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition);

  // Cuts the state pictures (widths in points, the pictures at the
  // button's scale); current and pressed may be invalid.
  virtual void SetStatusBitmap(wxBitmap& normal, int left_width, int middle_width,
                               wxBitmap& current, wxBitmap& pressed);
  void SetBackgroundMode(const wxBitmap& image, PwWordButtonBgMode mode);
  bool SetBackgroundColour(const wxColour& colour) override;
  // Sets the label and rebuilds the joined pictures and the button's size.
  void SetText(const wxString& label, const wxFont& font);
  const wxString& text() const { return label_; }
  bool Enable(bool enable = true) override;
  virtual bool Disable() { return Enable(false); }
  int state() const { return state_; }

  int text_y_ = 0;  // where the label's top is drawn

 protected:
  wxSize DoGetBestSize() const override { return GetSize(); }
  virtual void OnPaint(wxPaintEvent& event);
  virtual void OnEnter(wxMouseEvent& event);
  virtual void OnLeave(wxMouseEvent& event);
  virtual void OnDown(wxMouseEvent& event);
  virtual void OnDClick(wxMouseEvent& event);
  virtual void OnUp(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& key);
  void OnFocusChanged(wxFocusEvent& event);
  // Sends the button-clicked command.
  void Click();
  virtual void DrawExistBitmap(wxDC& dc, const wxBitmap& preferred, const wxBitmap& fallback);
  virtual void DrawBackground(wxDC& dc);
  virtual wxBitmap DrawDestBitmap(wxBitmap& left, wxBitmap& middle, wxBitmap& right);
  virtual void CalcTextX();

 private:
  // Left end, middle, right end and the joined picture of one state.
  struct StateBitmaps {
    wxBitmap pieces[4];
  };
  static void Cut(const wxBitmap& image, int left_width, int middle_width, StateBitmaps& state);
  void SetState(int state, bool erase);

  StateBitmaps normal_bitmap_;
  StateBitmaps pressed_bitmap_;
  StateBitmaps current_bitmap_;
  wxBitmap disabled_bitmap_;
  int state_ = 0;
  wxBitmap background_[2];  // the picture given, and the piece drawn
  wxRect cached_rect_;
  PwWordButtonBgMode mode_ = kColourBackground;
  wxString label_;
  int text_x_ = 0;

  wxDECLARE_DYNAMIC_CLASS(PwWordButton);
  wxDECLARE_EVENT_TABLE();
};

#endif
