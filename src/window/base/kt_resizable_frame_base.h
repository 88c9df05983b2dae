// A top-level frame without the system's frame: its outline is cut to a
// rounded rectangle and everything around its content is drawn by its own
// children (a KTTitleBar, KTBorder strips). It keeps the children's look in
// step with the window manager's state: a maximized frame is square, its
// borders do not resize, and the title bar shows restore instead of
// maximize, however the frame was maximized.
//
// Shapes are an X11 feature: on Wayland the corners stay square.
#ifndef TABFERRO_WINDOW_BASE_KT_RESIZABLE_FRAME_BASE_H
#define TABFERRO_WINDOW_BASE_KT_RESIZABLE_FRAME_BASE_H

#include <wx/frame.h>

class KTResizableFrameBase : public wxFrame {
 public:
  KTResizableFrameBase() {}
  KTResizableFrameBase(wxWindow* parent, wxWindowID id, const wxString& title,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
  // Cuts the window to a rounded rectangle: all four corners, or only the
  // top two, with the radius in pixels.
  void KTSetRoundRectShape(bool all_corners, double radius);
  // The region KTSetRoundRectShape cuts for a size.
  static wxRegion RoundRectRegion(const wxSize& size, bool all_corners, double radius);

  // Moves the frame so that its top-left corner is at point, when the
  // point lies on the screen.
  virtual void KTUpdatePosition(const wxPoint& point);
  // Moves and resizes in one step, when the point lies on the screen and
  // the size is within the minimum size and the screen; else nothing.
  virtual void KTUpdateSize(const wxPoint& point, const wxSize& size);
  // The title bar's close box: asks the frame to close.
  virtual void OnCloseBoxClicked(wxCommandEvent& event);

  void GTKHandleRealized() override;

 private:
  void OnSize(wxSizeEvent& event);
  void OnMaximize(wxMaximizeEvent& event);
  // Shape, borders and the title bar's boxes for the maximized state.
  void KTFollowMaximizedState();

  bool all_corners_rounded_ = false;
  double corner_radius_ = 8.0;
  bool shown_maximized_ = false;

  wxDECLARE_DYNAMIC_CLASS(KTResizableFrameBase);
  wxDECLARE_EVENT_TABLE();
};

#endif
