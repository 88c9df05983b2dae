#include "window/base/kt_histogram_ctrl.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>

#include "skin/image_util.h"

wxIMPLEMENT_DYNAMIC_CLASS(KTHistogramCtrl, wxControl);

wxBEGIN_EVENT_TABLE(KTHistogramCtrl, wxControl)
  EVT_PAINT(KTHistogramCtrl::OnPaint)
  EVT_SIZE(KTHistogramCtrl::OnSize)
wxEND_EVENT_TABLE()

KTHistogramCtrl::KTHistogramCtrl(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size, double radius)
    : background_(background), radius_(radius) {
  Create(parent, id, pos, size);
}

bool KTHistogramCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control");
}

void KTHistogramCtrl::KTAppendHistogramPart(const wxBitmapBundle& pattern, double ratio) {
  parts_.push_back({pattern, ratio});
}

void KTHistogramCtrl::KTSetHistogramPartRatio(size_t index, double ratio) {
  if (index >= parts_.size()) return;
  parts_[index].ratio = ratio;
  Refresh(true);
  Update();
}

// A share that is not a number (a device reporting no capacity) counts as
// nothing; the segments are kept within the bar.
std::vector<std::pair<int, int>> KTHistogramCtrl::SegmentSpans(int width) const {
  std::vector<std::pair<int, int>> spans;
  int left = 0;
  for (size_t i = 0; i + 1 < parts_.size(); ++i) {
    const double ratio = parts_[i].ratio;
    const double wanted = std::isfinite(ratio) ? width * ratio : 0.0;
    const int segment = static_cast<int>(std::clamp(wanted, 0.0, static_cast<double>(width)));
    spans.emplace_back(left, segment);
    left += segment;
  }
  if (!parts_.empty()) spans.emplace_back(std::min(left, width), std::max(0, width - left));
  return spans;
}

void KTHistogramCtrl::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const wxSize size = GetClientSize();
  // The parent's background under the control shows outside the corners.
  if (background_.IsOk()) {
    const wxPoint at = GetPosition();
    ImageUtil::TileOver(dc, ImageUtil::BitmapFor(background_, this), wxRect(size),
                        wxPoint(-at.x, -at.y));
  } else {
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
  }
  if (parts_.empty() || size.x <= 0 || size.y <= 0) return;

  wxBitmap bar(size.x, size.y);
  {
    wxMemoryDC memory(bar);
    memory.SetPen(*wxTRANSPARENT_PEN);
    const auto spans = SegmentSpans(size.x);
    auto brush_of = [](const KtHistogramPart& part) {
      return part.pattern.IsOk() ? wxBrush(part.pattern.GetBitmap(wxDefaultSize))
                                 : *wxLIGHT_GREY_BRUSH;
    };
    // The last segment fills the whole bar; the others are laid over it.
    memory.SetBrush(brush_of(parts_.back()));
    memory.DrawRectangle(0, 0, size.x, size.y);
    for (size_t i = 0; i + 1 < parts_.size(); ++i) {
      if (spans[i].second <= 0) continue;
      memory.SetBrush(brush_of(parts_[i]));
      memory.DrawRectangle(spans[i].first, 0, spans[i].second, size.y);
    }
  }
  dc.SetPen(wxPen(*wxLIGHT_GREY, 1));
  dc.SetBrush(wxBrush(bar));
  dc.DrawRoundedRectangle(0, 0, size.x, size.y, radius_);
}

void KTHistogramCtrl::OnSize(wxSizeEvent& event) {
  Refresh(true);
  Update();
  event.Skip();
}
