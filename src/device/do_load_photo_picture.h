// The thumbnail worker of the photos.
#ifndef TABFERRO_DEVICE_DO_LOAD_PHOTO_PICTURE_H
#define TABFERRO_DEVICE_DO_LOAD_PHOTO_PICTURE_H

#include "device/do_load_picture.h"

class DoLoadPhotoPicture : public DoLoadPicture {
 public:
  explicit DoLoadPhotoPicture(int generation);
};

#endif
