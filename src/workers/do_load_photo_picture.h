// The thumbnail worker of the photos.
#ifndef TABFERRO_WORKERS_DO_LOAD_PHOTO_PICTURE_H
#define TABFERRO_WORKERS_DO_LOAD_PHOTO_PICTURE_H

#include "workers/do_load_picture.h"

class DoLoadPhotoPicture : public DoLoadPicture {
 public:
  // target: the window that answers the worker's requests and takes its
  // results (the left pane).
  DoLoadPhotoPicture(wxEvtHandler* target, int generation, PictureDevice device);
};

#endif
