#include "device/do_load_camera_roll_picture.h"

#include "app/app_data.h"
#include "app/my_event.h"

DoLoadCameraRollPicture::DoLoadCameraRollPicture(wxEvtHandler* target, int generation)
    : DoLoadPicture(
          target,
          {AppData::load_camera_roll_picture_count_, AppData::load_camera_roll_picture_count_lock_,
           AppData::load_camera_roll_picture_begin_lock_,
           AppData::load_camera_roll_picture_begin_cond_,
           AppData::load_camera_roll_picture_end_lock_, AppData::load_camera_roll_picture_end_cond_,
           kGetLoadCameraRollPictureInfoId, kUpdateCameraRollIconViewId},
          generation) {}
