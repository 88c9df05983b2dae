#include "window/base/kt_resizable_frame_base.h"

#include <wx/region.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

#include "window/base/kt_border.h"
#include "window/base/kt_title_bar.h"
#include "window/base/scale_change_watch.h"
#include "window/base/window_manager_drag.h"

wxIMPLEMENT_DYNAMIC_CLASS(KTResizableFrameBase, wxFrame);

wxBEGIN_EVENT_TABLE(KTResizableFrameBase, wxFrame)
  EVT_SIZE(KTResizableFrameBase::OnSize)
  EVT_MAXIMIZE(KTResizableFrameBase::OnMaximize)
wxEND_EVENT_TABLE()

KTResizableFrameBase::KTResizableFrameBase(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size) {
  Create(parent, id, title, pos, size);
}

bool KTResizableFrameBase::Create(wxWindow* parent, wxWindowID id, const wxString& title,
                                  const wxPoint& pos, const wxSize& size) {
  // No system frame, yet the window manager is told that the window can be
  // resized, maximized, minimized and closed: it does these when the title
  // bar and the borders hand it the pointer, and offers them in its own
  // menus and shortcuts.
  const long style = wxBORDER_NONE | wxFRAME_SHAPED | wxRESIZE_BORDER | wxMAXIMIZE_BOX |
                     wxMINIMIZE_BOX | wxCLOSE_BOX | wxSYSTEM_MENU;
  if (!wxFrame::Create(parent, id, title, pos, size, style, "frame")) {
    return false;
  }
  KTSetRoundRectShape(all_corners_rounded_, corner_radius_);
  return true;
}

// Built row by row rather than from a drawn picture, whose smoothed edge
// pixels would make the outline depend on the drawing library.
wxRegion KTResizableFrameBase::RoundRectRegion(const wxSize& size, bool all_corners,
                                               double radius) {
  const int width = size.x;
  const int height = size.y;
  if (width <= 0 || height <= 0) return wxRegion();
  const int rows = std::min(static_cast<int>(radius), std::min(width, height) / 2);
  wxRegion region(0, rows, width, height - (all_corners ? 2 * rows : rows));
  for (int row = 0; row < rows; ++row) {
    // The circle's width at the middle of this row, from the corner's centre.
    const double dy = radius - row - 0.5;
    const int inset = static_cast<int>(std::lround(radius - std::sqrt(radius * radius - dy * dy)));
    region.Union(inset, row, width - 2 * inset, 1);
    if (all_corners) region.Union(inset, height - 1 - row, width - 2 * inset, 1);
  }
  return region;
}

void KTResizableFrameBase::KTSetRoundRectShape(bool all_corners, double radius) {
  all_corners_rounded_ = all_corners;
  corner_radius_ = radius;
  // A shape is an X11 window property; a Wayland surface has none.
  if (WindowManagerDrag::OnWayland()) return;
  // A maximized window fills its area: square corners. (An empty region
  // would leave the last shape in place.)
  SetShape(IsMaximized() ? wxRegion(wxRect(GetSize()))
                         : RoundRectRegion(GetSize(), all_corners, radius));
}

void KTResizableFrameBase::KTUpdatePosition(const wxPoint& point) {
  const int screen_width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int screen_height = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  if (point.x < 0 || point.x >= screen_width || point.y < 0 || point.y >= screen_height) return;
  Move(point);
}

void KTResizableFrameBase::KTUpdateSize(const wxPoint& point, const wxSize& size) {
  const int screen_width = wxSystemSettings::GetMetric(wxSYS_SCREEN_X);
  const int screen_height = wxSystemSettings::GetMetric(wxSYS_SCREEN_Y);
  const wxSize minimum = GetMinSize();
  if (point.x < 0 || point.x >= screen_width || point.y < 0 || point.y >= screen_height) return;
  if (size.x < minimum.x || size.x > screen_width || size.y < minimum.y || size.y > screen_height) {
    return;
  }
  SetSize(wxRect(point, size));
}

void KTResizableFrameBase::OnCloseBoxClicked(wxCommandEvent&) { Close(false); }

void KTResizableFrameBase::GTKHandleRealized() {
  wxFrame::GTKHandleRealized();
  WindowManagerDrag::AllowEveryAction(this);
  ScaleChangeWatch::Attach(this);
}

void KTResizableFrameBase::KTFollowMaximizedState() {
  const bool maximized = IsMaximized();
  if (maximized != shown_maximized_) {
    shown_maximized_ = maximized;
    for (wxWindow* child : GetChildren()) {
      if (KTBorder* border = dynamic_cast<KTBorder*>(child)) border->KTShowResizable(!maximized);
      if (KTTitleBar* title_bar = dynamic_cast<KTTitleBar*>(child)) {
        title_bar->KTShowMaximized(maximized);
      }
    }
  }
  KTSetRoundRectShape(all_corners_rounded_, corner_radius_);
}

void KTResizableFrameBase::OnSize(wxSizeEvent& event) {
  KTFollowMaximizedState();
  event.Skip();
}

void KTResizableFrameBase::OnMaximize(wxMaximizeEvent& event) {
  KTFollowMaximizedState();
  event.Skip();
}
