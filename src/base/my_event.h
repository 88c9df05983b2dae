// The program's own command events, queued to the main frame.
#ifndef TABFERRO_BASE_MY_EVENT_H
#define TABFERRO_BASE_MY_EVENT_H

#include <wx/event.h>

extern const wxEventType wxEVT_CHECK_FOR_UPDATE;
extern const wxEventType wxEVT_SELECT_LANGUAGE;

// Ids of the worker-to-window thread events (wxEVT_THREAD).
enum HandOffId {
  kUpdateCurrentExportFileId = 106,
  kUpdateProgressStepId = 108,
  kExportCompleteId = 109,
  kDetectDeviceCompletedId = 204,
  kGetLoadCameraRollPictureInfoId = 205,
  kUpdateCameraRollIconViewId = 206,
  kGetLoadPhotoPictureInfoId = 207,
  kUpdatePhotoIconViewId = 208,
  kPictureDatesArrivedId = 209,
};

#endif
