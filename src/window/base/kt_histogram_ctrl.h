// A horizontal bar showing how a device's storage is divided: segments
// filled with their own patterns inside a rounded outline. The last segment
// fills what the others leave.
#ifndef TABFERRO_WINDOW_BASE_KT_HISTOGRAM_CTRL_H
#define TABFERRO_WINDOW_BASE_KT_HISTOGRAM_CTRL_H

#include <wx/control.h>

#include <vector>

#include "window/base/kt_histogram_part.h"

class KTHistogramCtrl : public wxControl {
 public:
  KTHistogramCtrl() {}
  // The background is the parent's (may be empty).
  KTHistogramCtrl(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
                  const wxPoint& pos, const wxSize& size, double radius);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  // A picture of the space in use: Tab passes it by.
  bool AcceptsFocus() const override { return false; }
  // Does not repaint.
  void KTAppendHistogramPart(const wxBitmapBundle& pattern, double ratio);
  // Changes one segment's share and repaints; an index past the end is ignored.
  void KTSetHistogramPartRatio(size_t index, double ratio);
  size_t part_count() const { return parts_.size(); }
  // The left edge and width of each segment for a bar width.
  std::vector<std::pair<int, int>> SegmentSpans(int width) const;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);

  wxBitmapBundle background_;
  double radius_ = 0;
  std::vector<KtHistogramPart> parts_;

  wxDECLARE_DYNAMIC_CLASS(KTHistogramCtrl);
  wxDECLARE_EVENT_TABLE();
};

#endif
