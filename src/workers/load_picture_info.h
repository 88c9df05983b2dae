// One cycle of the hand-off between a thumbnail worker and the window: the
// window says which picture comes next (or that there is none), the worker
// brings its thumbnail back. The worker owns it and lends its address to
// the window in the two thread events of the cycle.
#ifndef TABFERRO_WORKERS_LOAD_PICTURE_INFO_H
#define TABFERRO_WORKERS_LOAD_PICTURE_INFO_H

#include <wx/image.h>
#include <wx/string.h>

class LoadPictureInfo {
 public:
  virtual ~LoadPictureInfo() {}

  bool finished = false;   // window: every picture is loaded, the worker ends
  bool idle = false;       // window: nothing to load now, start a new cycle
  bool succeeded = false;  // worker: a thumbnail was made
  int generation = 0;      // worker: the generation it belongs to
  int index = 0;           // window: the item to load
  wxString path;           // window: that item's path on the device
  // window: what identifies the picture's content in the thumbnail cache
  unsigned long long size = 0;
  wxString time;
  // worker: the thumbnail, fitted into the tile. An image, not a bitmap:
  // bitmaps belong to the user-interface thread.
  wxImage image;
  // Set by the window's handler on every path, so that a worker woken by an
  // answer meant for another worker of the same hand-off waits on.
  bool answered = false;
};

#endif
