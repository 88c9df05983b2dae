#include "window/base/pw_window_move.h"

#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <cstdlib>

#include "window/base/window_manager_drag.h"

namespace {

wxPoint PointerOnScreen(wxWindow* source, const wxMouseEvent& event) {
  return source->ClientToScreen(event.GetPosition());
}

bool PastDragThreshold(const wxPoint& from, const wxPoint& to) {
  const int dx = wxSystemSettings::GetMetric(wxSYS_DRAG_X);
  const int dy = wxSystemSettings::GetMetric(wxSYS_DRAG_Y);
  return std::abs(to.x - from.x) > (dx > 0 ? dx / 2 : 2) ||
         std::abs(to.y - from.y) > (dy > 0 ? dy / 2 : 2);
}

}  // namespace

void PwWindowMove::CallOnLeftDown2(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                                   wxPoint& offset) {
  if (!source->HasCapture()) source->CaptureMouse();
  offset = PointerOnScreen(source, event) - target->GetPosition();
}

void PwWindowMove::CallOnMotion2(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                                 wxPoint& offset) {
  wxPoint to;
  if (KTDragMotion(target, source, event, offset, &to)) target->Move(to);
}

void PwWindowMove::CallOnLeftUp2(wxWindow*, wxWindow* source, wxMouseEvent&, wxPoint&) {
  if (source->HasCapture()) source->ReleaseMouse();
}

bool PwWindowMove::KTDragMotion(wxWindow* target, wxWindow* source, wxMouseEvent& event,
                                const wxPoint& offset, wxPoint* to) {
  if (!event.Dragging() || !event.LeftIsDown() || !source->HasCapture()) return false;
  const wxPoint pointer = PointerOnScreen(source, event);
  if (!WindowManagerDrag::Available(target)) {
    *to = pointer - offset;
    return true;
  }
  // The press point, in the same coordinates as the pointer: the window
  // manager keeps the window where it was under the press.
  const wxPoint pressed_at = target->GetPosition() + offset;
  if (!PastDragThreshold(pressed_at, pointer)) return false;
  source->ReleaseMouse();
  // A motion handled after the button has already come up would leave the
  // window manager moving the window until the next click.
  if (!wxGetMouseState().LeftIsDown()) return false;
  WindowManagerDrag::BeginMove(target, pressed_at);
  return false;
}
