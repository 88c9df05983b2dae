#include "window/base/kt_button.h"

#include <wx/dcbuffer.h>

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

namespace {

bool Usable(const wxBitmap* bitmap) { return bitmap && bitmap->IsOk(); }

}  // namespace

KTButton::KTButton(wxBitmap* background, wxBitmap* normal, wxBitmap* current, wxBitmap* pressed,
                   wxWindow* parent, wxWindowID id, const wxPoint& pos, wxBitmap* focus,
                   wxBitmap* disabled)
    : background_(background),
      normal_(normal),
      current_(current),
      pressed_(pressed),
      focus_(focus),
      disabled_(disabled) {
  Create(parent, id, pos);
}

KTButton::~KTButton() {
  delete normal_;
  delete current_;
  delete pressed_;
  delete focus_;
  delete disabled_;
}

// A missing picture is reported, and the button is still made (without a
// size of its own), so a broken skin leaves a usable window.
bool KTButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos) {
  wxASSERT_MSG(normal_ != nullptr, "KTButton::Create():normal != NULL failed");
  wxASSERT_MSG(!normal_ || normal_->IsOk(), "KTButton::Create():normal->IsOk() failed");
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return wxControl::Create(parent, id, pos, Usable(normal_) ? normal_->GetSize() : wxDefaultSize,
                           wxBORDER_NONE, wxDefaultValidator, "control");
}

wxSize KTButton::DoGetBestSize() const {
  return Usable(normal_) ? normal_->GetSize() : wxSize(16, 16);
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
  if (!Usable(background_)) {
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    return;
  }
  const wxPoint at = GetPosition();
  const wxSize parent = GetParent()->GetClientSize();
  if (at.x < 0 || at.x >= parent.x || at.y < 0 || at.y >= parent.y) return;
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(*background_));
  dc.SetDeviceOrigin(-at.x, -at.y);
  dc.DrawRectangle(at, GetClientSize());
  dc.SetDeviceOrigin(0, 0);
}

const wxBitmap* KTButton::Overlay() const {
  if (!IsEnabled()) return disabled_;
  if (mouse_state_ == kOver) return current_;
  if (mouse_state_ == kPressed) return pressed_;
  if (HasFocus()) return focus_;
  return nullptr;
}

void KTButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawParentBackground(dc);
  if (Usable(normal_)) dc.DrawBitmap(*normal_, 0, 0, true);
  const wxBitmap* overlay = Overlay();
  if (Usable(overlay)) dc.DrawBitmap(*overlay, 0, 0, true);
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
