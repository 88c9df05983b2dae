#include "window/base/kt_button.h"

#include <wx/dcbuffer.h>

#include "skin/image_util.h"
#include "window/base/button_keys.h"
#include "window/base/focus_ring.h"
#include "window/base/gtk/accessible_name.h"

wxIMPLEMENT_DYNAMIC_CLASS(KTButton, wxControl);

wxBEGIN_EVENT_TABLE(KTButton, wxControl)
  EVT_PAINT(KTButton::OnPaint)
  EVT_SET_FOCUS(KTButton::OnFocusChanged)
  EVT_KILL_FOCUS(KTButton::OnFocusChanged)
  EVT_ENTER_WINDOW(KTButton::OnEnterWindow)
  EVT_LEAVE_WINDOW(KTButton::OnLeaveWindow)
  EVT_LEFT_DOWN(KTButton::OnLeftDown)
  EVT_LEFT_UP(KTButton::OnLeftUp)
  EVT_KEY_DOWN(KTButton::OnKeyDown)
wxEND_EVENT_TABLE()

KTButton::KTButton(const wxBitmapBundle& background, const wxBitmapBundle& normal,
                   const wxBitmapBundle& current, const wxBitmapBundle& pressed, wxWindow* parent,
                   wxWindowID id, const wxPoint& pos)
    : background_(background), normal_(normal), current_(current), pressed_(pressed) {
  Create(parent, id, pos);
}

// A missing picture is reported, and the button is still made (without a
// size of its own), so a broken skin leaves a usable window.
bool KTButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos) {
  wxASSERT_MSG(normal_.IsOk(), "KTButton::Create():normal.IsOk() failed");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return wxControl::Create(parent, id, pos,
                           normal_.IsOk() ? normal_.GetDefaultSize() : wxDefaultSize, wxBORDER_NONE,
                           wxDefaultValidator, "control");
}

wxSize KTButton::DoGetBestSize() const {
  return normal_.IsOk() ? normal_.GetDefaultSize() : wxSize(16, 16);
}

void KTButton::DoSetToolTipText(const wxString& tip) {
  wxControl::DoSetToolTipText(tip);
  AccessibleName::Set(this, tip);
}

bool KTButton::Show(bool show) {
  if (!show) mouse_state_ = kAway;
  return wxControl::Show(show);
}

// The parent repeats its background from its own top-left corner; the same
// repetition, shifted to the button's place, makes the button's corners
// look like the parent. A button beyond the parent's area draws none.
void KTButton::DrawParentBackground(wxDC& dc) {
  if (!background_.IsOk()) {
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    return;
  }
  const wxPoint at = GetPosition();
  const wxSize parent = GetParent()->GetClientSize();
  if (at.x < 0 || at.x >= parent.x || at.y < 0 || at.y >= parent.y) return;
  ImageUtil::TileOver(dc, ImageUtil::BitmapFor(background_, this), wxRect(GetClientSize()),
                      wxPoint(-at.x, -at.y));
}

const wxBitmapBundle& KTButton::Overlay() const {
  static const wxBitmapBundle kNone;
  if (!IsEnabled()) return kNone;
  if (mouse_state_ == kOver) return current_;
  if (mouse_state_ == kPressed) return pressed_;
  return kNone;
}

void KTButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawParentBackground(dc);
  if (normal_.IsOk()) dc.DrawBitmap(ImageUtil::BitmapFor(normal_, this), 0, 0, true);
  const wxBitmapBundle& overlay = Overlay();
  if (overlay.IsOk()) dc.DrawBitmap(ImageUtil::BitmapFor(overlay, this), 0, 0, true);
  if (HasFocus()) FocusRing::Draw(dc, GetClientRect());
}

void KTButton::SetMouseState(int state) {
  mouse_state_ = state;
  Refresh(true);
  Update();
}

void KTButton::OnFocusChanged(wxFocusEvent& event) {
  Refresh(true);
  Update();
  event.Skip();
}

void KTButton::OnEnterWindow(wxMouseEvent& event) {
  SetMouseState(kOver);
  event.Skip();
}

void KTButton::OnLeaveWindow(wxMouseEvent& event) {
  SetMouseState(kAway);
  event.Skip();
}

// Not skipped: a click leaves the keyboard where it was (in the list), as
// a tool button's does; Tab still reaches the button.
void KTButton::OnLeftDown(wxMouseEvent&) { SetMouseState(kPressed); }

// A release after the pointer has left keeps the normal look: the toolkit
// hands the release to the button that had the press, wherever it is.
void KTButton::OnLeftUp(wxMouseEvent& event) {
  const bool clicked = mouse_state_ == kPressed;
  if (mouse_state_ != kAway) SetMouseState(kOver);
  if (clicked) Click();
  event.Skip();
}

void KTButton::Click() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

// Space and Enter press the button that has the keyboard.
void KTButton::OnKeyDown(wxKeyEvent& key) {
  if (ButtonKeys::Presses(key)) {
    Click();
  } else {
    key.Skip();
  }
}
