// One segment of a capacity bar: its pattern and its share of the width.
#ifndef TABFERRO_WINDOW_BASE_KT_HISTOGRAM_PART_H
#define TABFERRO_WINDOW_BASE_KT_HISTOGRAM_PART_H

#include <wx/bitmap.h>

class KtHistogramPart {
 public:
  KtHistogramPart(wxBitmap* bitmap, double share) : pattern(bitmap), ratio(share) {}
  virtual ~KtHistogramPart() { delete pattern; }
  KtHistogramPart(const KtHistogramPart&) = delete;
  KtHistogramPart& operator=(const KtHistogramPart&) = delete;

  wxBitmap* pattern;  // owned; may be null
  double ratio;
};

#endif
