#include "workers/do_load_camera_roll_picture.h"

#include "base/my_event.h"
#include "workers/app_data.h"

DoLoadCameraRollPicture::DoLoadCameraRollPicture(wxEvtHandler* target, int generation)
    : DoLoadPicture(
          target,
          {AppData::load_camera_roll_picture_count_, AppData::load_camera_roll_picture_count_lock_,
           AppData::load_camera_roll_picture_begin_lock_,
           AppData::load_camera_roll_picture_begin_cond_,
           AppData::load_camera_roll_picture_end_lock_, AppData::load_camera_roll_picture_end_cond_,
           kGetLoadCameraRollPictureInfoId, kUpdateCameraRollIconViewId},
          generation) {}
