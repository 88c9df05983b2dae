// Process-wide state shared by the windows and the worker threads: the
// device service, the thumbnail workers' channels and their disk cache,
// the picture date reader.
// The current devices belong to the left pane, which detection hands them
// to; an export's stop and hand-off are its own (ExportLink).
#ifndef TABFERRO_WORKERS_APP_DATA_H
#define TABFERRO_WORKERS_APP_DATA_H

#include <wx/thread.h>

#include "media/device_service.h"
#include "pictures/thumbnail_cache.h"
#include "workers/picture_channel.h"
#include "workers/picture_date_reader.h"

class AppData {
 public:
  static DeviceService device_service_;

  // The thumbnail workers' channels to the window.
  static PictureChannel camera_roll_pictures_;
  static PictureChannel photo_pictures_;

  // Thumbnails made before, kept on disk; both thumbnail workers and the
  // icon views use it.
  static ThumbnailCache thumbnail_cache_;

  // Reads the detected devices' picture dates after detection. It holds
  // the devices it reads from; the next detection stops it first.
  static PictureDateReader picture_date_reader_;
};

#endif
