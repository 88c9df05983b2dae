#include "window/base/kt_border.h"

#include <wx/utils.h>

#include "window/base/kt_resizable_frame_base.h"
#include "window/base/window_manager_drag.h"

wxIMPLEMENT_DYNAMIC_CLASS(KTBorder, wxPanel);

wxBEGIN_EVENT_TABLE(KTBorder, wxPanel)
  EVT_LEFT_DOWN(KTBorder::OnLeftDown)
  EVT_LEFT_UP(KTBorder::OnLeftUp)
  EVT_MOUSE_CAPTURE_LOST(KTBorder::OnMouseCaptureLost)
  EVT_MOTION(KTBorder::OnMouseMove)
wxEND_EVENT_TABLE()

namespace {

const wxStockCursor kCursors[] = {wxCURSOR_SIZENWSE, wxCURSOR_SIZENS,  wxCURSOR_SIZENESW,
                                  wxCURSOR_SIZEWE,   wxCURSOR_SIZEWE,  wxCURSOR_SIZENESW,
                                  wxCURSOR_SIZENS,   wxCURSOR_SIZENWSE};

}  // namespace

KTBorder::KTBorder(int direction, wxWindow* parent, const wxSize& size)
    : direction_(direction >= kTopLeft && direction <= kBottomRight ? direction : kTopLeft) {
  Create(parent, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
  KTShowResizable(true);
}

void KTBorder::KTShowResizable(bool resizable) {
  SetCursor(resizable ? wxCursor(kCursors[direction_]) : wxNullCursor);
}

// The corner opposite the dragged edge or corner stays where it was; an
// edge keeps the other dimension.
wxRect KTBorder::KTResizedRect(int direction, const wxRect& at_press, const wxSize& current_size,
                               const wxPoint& mouse) {
  const wxPoint top_left = at_press.GetTopLeft();
  const wxPoint bottom_right(at_press.x + at_press.width, at_press.y + at_press.height);
  const int w = current_size.x;
  const int h = current_size.y;
  switch (direction) {
    case kTopLeft:
      return wxRect(mouse, wxSize(bottom_right.x - mouse.x, bottom_right.y - mouse.y));
    case kTop:
      return wxRect(wxPoint(bottom_right.x - w, mouse.y), wxSize(w, bottom_right.y - mouse.y));
    case kTopRight:
      return wxRect(wxPoint(top_left.x, mouse.y),
                    wxSize(mouse.x - top_left.x, bottom_right.y - mouse.y));
    case kLeft:
      return wxRect(wxPoint(mouse.x, bottom_right.y - h), wxSize(bottom_right.x - mouse.x, h));
    case kRight:
      return wxRect(top_left, wxSize(mouse.x - top_left.x, h));
    case kBottomLeft:
      return wxRect(wxPoint(mouse.x, top_left.y),
                    wxSize(bottom_right.x - mouse.x, mouse.y - top_left.y));
    case kBottom:
      return wxRect(top_left, wxSize(w, mouse.y - top_left.y));
    default:
      return wxRect(top_left, wxSize(mouse.x - top_left.x, mouse.y - top_left.y));
  }
}

void KTBorder::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!active_ || !frame_) return;
  if (!HasCapture()) CaptureMouse();
  at_press_ = frame_->GetRect();
  pressed_at_ = ClientToScreen(event.GetPosition());
}

void KTBorder::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!active_ || !frame_ || frame_->IsMaximized()) return;
  if (!event.Dragging() || !event.LeftIsDown() || !HasCapture()) return;
  if (WindowManagerDrag::Available(frame_)) {
    ReleaseMouse();
    // A motion handled after the button has already come up would leave
    // the window manager resizing until the next click.
    if (!wxGetMouseState().LeftIsDown()) return;
    WindowManagerDrag::BeginResize(frame_, direction_, pressed_at_);
    return;
  }
  const wxRect wanted =
      KTResizedRect(direction_, at_press_, frame_->GetSize(), ClientToScreen(event.GetPosition()));
  frame_->KTUpdateSize(wanted.GetPosition(), wanted.GetSize());
}

void KTBorder::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  if (HasCapture()) ReleaseMouse();
}

void KTBorder::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is gone already; nothing is left to release.
}
