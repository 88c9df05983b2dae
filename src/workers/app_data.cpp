#include "workers/app_data.h"

#include "base/my_event.h"

// Definition order matters: the date reader, destroyed first, lets its
// devices go through the service.
DeviceService AppData::device_service_;

PictureChannel AppData::camera_roll_pictures_(kGetLoadCameraRollPictureInfoId,
                                              kUpdateCameraRollIconViewId);
PictureChannel AppData::photo_pictures_(kGetLoadPhotoPictureInfoId, kUpdatePhotoIconViewId);

ThumbnailCache AppData::thumbnail_cache_;

PictureDateReader AppData::picture_date_reader_;
