// One picture of an icon view: its thumbnail slot and what export needs.
#ifndef TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H

#include <wx/string.h>

class PictureIconViewData {
 public:
  virtual ~PictureIconViewData() {}
  bool loaded = false;  // the thumbnail has replaced the placeholder
  int image = 0;        // index in the view's image list
  unsigned long long size = 0;
  wxString name;  // display name
  wxString path;  // on the device
};

#endif
