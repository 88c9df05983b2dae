// The thumbnail worker of the camera roll.
#ifndef TABFERRO_DEVICE_DO_LOAD_CAMERA_ROLL_PICTURE_H
#define TABFERRO_DEVICE_DO_LOAD_CAMERA_ROLL_PICTURE_H

#include "device/do_load_picture.h"

class DoLoadCameraRollPicture : public DoLoadPicture {
 public:
  explicit DoLoadCameraRollPicture(int generation);
};

#endif
