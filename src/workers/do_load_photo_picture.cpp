#include "workers/do_load_photo_picture.h"

#include "base/my_event.h"
#include "workers/app_data.h"

DoLoadPhotoPicture::DoLoadPhotoPicture(wxEvtHandler* target, int generation)
    : DoLoadPicture(
          target,
          {AppData::load_photo_picture_count_, AppData::load_photo_picture_count_lock_,
           AppData::load_photo_picture_begin_lock_, AppData::load_photo_picture_begin_cond_,
           AppData::load_photo_picture_end_lock_, AppData::load_photo_picture_end_cond_,
           kGetLoadPhotoPictureInfoId, kUpdatePhotoIconViewId},
          generation) {}
