#include "workers/app_data.h"

#include "base/my_event.h"

// Definition order matters: each condition is built on the mutex above it.
DeviceService AppData::device_service_;

CurrentDeviceList AppData::current_device_list_;
wxMutex AppData::current_device_list_lock_;

PictureChannel AppData::camera_roll_pictures_(kGetLoadCameraRollPictureInfoId,
                                              kUpdateCameraRollIconViewId);
PictureChannel AppData::photo_pictures_(kGetLoadPhotoPictureInfoId, kUpdatePhotoIconViewId);

ThumbnailCache AppData::thumbnail_cache_;

PictureDateReader AppData::picture_date_reader_;

bool AppData::stop_export_device_file_ = false;
wxMutex AppData::stop_export_device_file_lock_;
wxMutex AppData::update_current_export_file_lock_;
wxCondition AppData::update_current_export_file_cond_(update_current_export_file_lock_);
wxMutex AppData::update_current_progress_step_lock_;
wxCondition AppData::update_current_progress_step_cond_(update_current_progress_step_lock_);
wxMutex AppData::export_complete_lock_;
wxCondition AppData::export_complete_cond_(export_complete_lock_);
