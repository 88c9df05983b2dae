// One segment of a capacity bar: its pattern and its share of the width.
#ifndef TABFERRO_WINDOW_BASE_KT_HISTOGRAM_PART_H
#define TABFERRO_WINDOW_BASE_KT_HISTOGRAM_PART_H

#include <wx/bmpbndl.h>

struct KtHistogramPart {
  wxBitmapBundle pattern;  // may be empty
  double ratio;
};

#endif
