// Process-wide state shared by the windows and the worker threads: the
// device service, the current devices, the thumbnail workers' channels, the
// export's stop flag, and the lock and condition of every hand-off.
#ifndef TABFERRO_WORKERS_APP_DATA_H
#define TABFERRO_WORKERS_APP_DATA_H

#include <wx/thread.h>

#include "media/current_device_list.h"
#include "media/device_service.h"
#include "pictures/thumbnail_cache.h"
#include "workers/picture_channel.h"
#include "workers/picture_date_reader.h"

class AppData {
 public:
  static DeviceService device_service_;

  static CurrentDeviceList current_device_list_;
  static wxMutex current_device_list_lock_;

  // The thumbnail workers' channels to the window.
  static PictureChannel camera_roll_pictures_;
  static PictureChannel photo_pictures_;

  // Thumbnails made before, kept on disk; both thumbnail workers and the
  // icon views use it.
  static ThumbnailCache thumbnail_cache_;

  // Reads the current devices' picture dates after detection; detection
  // stops it before it frees the devices.
  static PictureDateReader picture_date_reader_;

  static bool stop_export_device_file_;
  static wxMutex stop_export_device_file_lock_;
  static wxMutex update_current_export_file_lock_;
  static wxCondition update_current_export_file_cond_;
  static wxMutex update_current_progress_step_lock_;
  static wxCondition update_current_progress_step_cond_;
  static wxMutex export_complete_lock_;
  static wxCondition export_complete_cond_;
};

#endif
