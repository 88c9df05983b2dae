#include "workers/do_load_camera_roll_picture.h"

#include "workers/app_data.h"

DoLoadCameraRollPicture::DoLoadCameraRollPicture(wxEvtHandler* target, int generation,
                                                 PictureDevice device)
    : DoLoadPicture(target, AppData::camera_roll_pictures_, generation, std::move(device)) {}
