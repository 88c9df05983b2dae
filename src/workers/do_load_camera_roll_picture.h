// The thumbnail worker of the camera roll.
#ifndef TABFERRO_WORKERS_DO_LOAD_CAMERA_ROLL_PICTURE_H
#define TABFERRO_WORKERS_DO_LOAD_CAMERA_ROLL_PICTURE_H

#include "workers/do_load_picture.h"

class DoLoadCameraRollPicture : public DoLoadPicture {
 public:
  // target: the window that answers the worker's requests and takes its
  // results (the left pane).
  DoLoadCameraRollPicture(wxEvtHandler* target, int generation, PictureDevice device);
};

#endif
