// One picture of an icon view: what its tile and export need.
#ifndef TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_ICON_VIEW_DATA_H

#include <wx/string.h>

#include <cstdint>

class PictureIconViewData {
 public:
  virtual ~PictureIconViewData() {}
  bool loaded = false;          // its thumbnail was tried (made or failed)
  bool thumbnail = false;       // and made: the tile shows it, not the placeholder
  unsigned long long size = 0;  // of the picture's own file
  wxString name;                // display name
  wxString path;                // on the device
  wxString time;                // as the list gives it; with size, tells a changed picture
  int64_t taken = 0;            // seconds since 1970 UTC, 0 when not known: the export's time
  bool video = false;
  unsigned long long milliseconds = 0;  // a video's play time; 0: not known
  // A Live Photo's video, exported with the picture.
  wxString companion_path;
  unsigned long long companion_size = 0;
};

#endif
