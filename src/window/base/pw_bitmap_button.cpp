#include "window/base/pw_bitmap_button.h"

#include <wx/dcbuffer.h>

#include "skin/image_util.h"

wxIMPLEMENT_DYNAMIC_CLASS(PwBitmapButton, wxControl);

wxBEGIN_EVENT_TABLE(PwBitmapButton, wxControl)
  EVT_PAINT(PwBitmapButton::OnPaint)
  EVT_ENTER_WINDOW(PwBitmapButton::OnEnter)
  EVT_LEAVE_WINDOW(PwBitmapButton::OnLeave)
  EVT_LEFT_DOWN(PwBitmapButton::OnDown)
  EVT_LEFT_DCLICK(PwBitmapButton::OnDClick)
  EVT_LEFT_UP(PwBitmapButton::OnUp)
wxEND_EVENT_TABLE()

namespace {

enum State {
  kNormal = 0,
  kEntered = 1,
  kPressed = 2,
  kReleased = 3,
  kLeft = 4,
  kNeverEntered = 5,
  kDisabled = 6
};

}  // namespace

PwBitmapButton::PwBitmapButton(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style, const wxValidator& validator) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxControl::Create(parent, id, pos, size, style, validator, "control");
}

void PwBitmapButton::set_background(const wxBitmap& background) {
  background_ = background;
  has_background_image_ = true;
}

bool PwBitmapButton::SetBackgroundColour(const wxColour& colour) {
  has_background_image_ = false;
  return wxControl::SetBackgroundColour(colour);
}

const wxBitmapBundle& PwBitmapButton::StateBitmap() const {
  static const wxBitmapBundle kNone;
  const wxBitmapBundle* preferred = &kNone;
  switch (state_) {
    case kEntered:
      preferred = &enter_bitmap_;
      break;
    case kPressed:
    case kNeverEntered:
      preferred = &down_bitmap_;
      break;
    case kDisabled:
      preferred = &disable_bitmap_;
      break;
  }
  return preferred->IsOk() ? *preferred : normal_bitmap_;
}

void PwBitmapButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  if (has_background_image_ && background_.IsOk()) {
    dc.DrawBitmap(background_, 0, 0, true);
  } else {
    dc.SetPen(wxPen(GetBackgroundColour()));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(wxPoint(0, 0), size);
  }
  // Hovering with no enter picture still shows: a red frame.
  if (state_ == kEntered && !enter_bitmap_.IsOk()) {
    if (normal_bitmap_.IsOk())
      dc.DrawBitmap(ImageUtil::BitmapFor(normal_bitmap_, this), 0, 0, true);
    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(wxPoint(0, 0), size);
    return;
  }
  const wxBitmapBundle& picture = StateBitmap();
  if (picture.IsOk()) dc.DrawBitmap(ImageUtil::BitmapFor(picture, this), 0, 0, true);
}

void PwBitmapButton::SetState(int state, bool erase) {
  state_ = state;
  Refresh(erase);
  Update();
}

bool PwBitmapButton::Enable(bool enable) {
  SetState(enable ? kNormal : kDisabled, false);
  return wxControl::Enable(enable);
}

void PwBitmapButton::OnEnter(wxMouseEvent&) { SetState(kEntered, true); }

void PwBitmapButton::OnLeave(wxMouseEvent&) {
  if (IsEnabled()) SetState(kLeft, true);
}

void PwBitmapButton::OnDown(wxMouseEvent&) { SetState(kPressed, true); }

void PwBitmapButton::OnDClick(wxMouseEvent&) { SetState(kPressed, false); }

void PwBitmapButton::OnUp(wxMouseEvent&) {
  if (state_ != kPressed) return;
  SetState(kReleased, true);
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}
