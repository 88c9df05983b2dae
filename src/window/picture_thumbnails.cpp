#include "window/picture_thumbnails.h"

#include <memory>
#include <vector>

#include "media/media_record_decoder.h"
#include "media/picture_name.h"
#include "window/device_content_view.h"
#include "window/picture_icon_view.h"
#include "window/picture_icon_view_data.h"
#include "window/right_pane.h"
#include "window/window_registry.h"
#include "workers/app_data.h"
#include "workers/do_load_camera_roll_picture.h"
#include "workers/do_load_photo_picture.h"
#include "workers/hand_off.h"
#include "workers/load_picture_info.h"

// One placeholder bitmap for all the tiles: a tile holds no bitmap of its
// own until its thumbnail arrives.
void PictureThumbnails::Fill(PictureIconView* view, CatalogType type, plist_t list,
                             const wxString& device_id, const wxBitmap& placeholder) {
  view->DeleteAllItems();
  const std::string device = device_id.utf8_string();
  view->SetThumbnailSource([device](const PictureIconViewData& picture) {
    return AppData::thumbnail_cache_.Load(
        {device, picture.record.path, picture.OwnSize(), picture.record.time});
  });
  // Called while the view paints: the worker starts after it.
  view->SetThumbnailsLost(
      [this, view] { events_->CallAfter([this, view] { RestartWorker(view); }); });
  view->SetPlaceholder(placeholder);
  std::vector<std::unique_ptr<PictureIconViewData>> pictures;
  pictures.reserve(MediaRecordDecoder::Count(type, list));
  MediaRecordDecoder::ForEach(type, list, [&pictures](MediaRecord&& record) {
    const bool video = PictureName::IsVideo(wxString::FromUTF8(record.path));
    pictures.push_back(std::make_unique<PictureIconViewData>(std::move(record), video));
  });
  view->AppendItems(std::move(pictures));
}

void PictureThumbnails::StartWorkers(const PictureDevice& device) {
  device_ = device;
  const int camera_roll_generation = AppData::camera_roll_pictures_.Generation();
  const int photo_generation = AppData::photo_pictures_.Generation();
  views_without_worker_.clear();
  // A worker that cannot start leaves its pictures on their placeholders.
  for (wxThread* worker :
       {static_cast<wxThread*>(
            new DoLoadCameraRollPicture(events_, camera_roll_generation, device_)),
        static_cast<wxThread*>(new DoLoadPhotoPicture(events_, photo_generation, device_))}) {
    if (worker->Run() != wxTHREAD_NO_ERROR) delete worker;
  }
}

void PictureThumbnails::ReleaseDevice() {
  device_ = PictureDevice();
  views_without_worker_.clear();
}

void PictureThumbnails::RestartWorker(PictureIconView* view) {
  // A worker still running finds the pictures by itself.
  if (views_without_worker_.erase(view) == 0) return;
  WindowRegistry& windows = WindowRegistry::Get();
  wxThread* worker = nullptr;
  if (view == windows.camera_roll_icon_view_) {
    worker =
        new DoLoadCameraRollPicture(events_, AppData::camera_roll_pictures_.Generation(), device_);
  } else if (view == windows.photo_icon_view_) {
    worker = new DoLoadPhotoPicture(events_, AppData::photo_pictures_.Generation(), device_);
  }
  if (worker && worker->Run() != wxTHREAD_NO_ERROR) delete worker;
}

long PictureThumbnails::FirstUntried(PictureIconView* view, long start) {
  if (start < 0) return -1;
  for (long i = start; i < view->GetItemCount(); ++i) {
    if (!view->GetItemData(i)->loaded) return i;
  }
  return -1;
}

bool PictureThumbnails::AllTried(PictureIconView* view) { return FirstUntried(view, 0) == -1; }

// The next picture is the first not yet tried from the top of the visible
// part of the view on, so loading follows the user's scrolling; with the
// view out of sight, the first not yet tried of all.
void PictureThumbnails::AnswerRequest(wxThreadEvent& event, PictureIconView* view, int sub_view,
                                      PictureChannel& channel) {
  LoadPictureInfo* info = event.GetPayload<LoadPictureInfo*>();
  HandOffAnswer answer(channel.begin_lock, channel.begin_cond, info->answered);
  if (info->generation != channel.Generation()) return;
  WindowRegistry& windows = WindowRegistry::Get();
  if (!view || !windows.right_pane_ || !windows.device_content_view_) {
    info->idle = true;
    return;
  }
  if (AllTried(view)) {
    info->finished = true;
    views_without_worker_.insert(view);
    return;
  }
  info->finished = false;
  long next = -1;
  if (windows.right_pane_->KTIsShown(3 + sub_view)) {
    next = FirstUntried(view, view->GetTopItem());
  }
  if (next == -1) next = FirstUntried(view, 0);
  if (next == -1) {
    info->idle = true;
    return;
  }
  const PictureIconViewData* data = view->GetItemData(next);
  info->idle = false;
  info->index = static_cast<int>(next);
  info->path = wxString::FromUTF8(data->record.path);
  info->size = data->OwnSize();
  info->time = wxString::FromUTF8(data->record.time);
}

void PictureThumbnails::TakeResult(wxThreadEvent& event, PictureIconView* view,
                                   PictureChannel& channel) {
  LoadPictureInfo* info = event.GetPayload<LoadPictureInfo*>();
  HandOffAnswer answer(channel.end_lock, channel.end_cond, info->answered);
  if (info->generation != channel.Generation()) return;
  PictureIconViewData* data = view ? view->GetItemData(info->index) : nullptr;
  if (!data || data->record.path != info->path.utf8_string()) return;
  // Also a failed picture counts as tried: it keeps its placeholder and is
  // not asked for again.
  data->loaded = true;
  if (info->succeeded) {
    data->thumbnail = true;
    view->SetThumbnail(info->index, info->image);
  }
}
