#include "workers/do_load_picture.h"

#include <korv_device/range_source.h>

#include "media/device.h"
#include "pictures/thumbnail_maker.h"
#include "workers/app_data.h"
#include "workers/hand_off.h"
#include "workers/load_picture_info.h"

namespace {

// The tile's picture box; thumbnails are fitted into it.
constexpr int kBox = 100;
constexpr unsigned kIdlePause = 100;  // milliseconds

}  // namespace

bool DoLoadPicture::Current() const { return channel_.Generation() == generation_; }

wxThread::ExitCode DoLoadPicture::Entry() {
  for (;;) {
    if (!Current()) return nullptr;
    LoadPictureInfo info;
    info.generation = generation_;
    auto* request = new wxThreadEvent(wxEVT_THREAD, channel_.request_id);
    request->SetPayload<LoadPictureInfo*>(&info);
    HandOffAndWaitFor(target_, request, channel_.begin_lock, channel_.begin_cond, info.answered);
    if (info.idle) {
      // Nothing to load now (no view to fill): ask again in a moment rather
      // than keep the window thread busy answering.
      Sleep(kIdlePause);
      continue;
    }
    if (!Current() || info.finished) return nullptr;
    // A device choice or a detection meanwhile retires this worker without
    // waiting for it; the window drops the result of a retired generation.
    LoadOnePictureFromDevice(info);
    info.answered = false;
    auto* result = new wxThreadEvent(wxEVT_THREAD, channel_.result_id);
    result->SetPayload<LoadPictureInfo*>(&info);
    HandOffAndWaitFor(target_, result, channel_.end_lock, channel_.end_cond, info.answered);
  }
}

void DoLoadPicture::LoadOnePictureFromDevice(LoadPictureInfo& info) {
  info.succeeded = false;
  Device* device = device_.device.get();
  if (!device || info.path.empty()) return;

  const ThumbnailCache::Key key{device_.id, info.path.utf8_string(), info.size,
                                info.time.utf8_string()};
  info.image = AppData::thumbnail_cache_.Load(key);
  if (!info.image.IsOk()) {
    const std::string path = info.path.utf8_string();
    korv::RangeSource source(
        path, info.size, [device, path](uint64_t offset, uint64_t length, std::string* data) {
          data->resize(length);
          const int64_t got = device->ReadFileRange(path.c_str(), offset, &(*data)[0], length);
          data->resize(got > 0 ? static_cast<size_t>(got) : 0);
          return got >= 0;
        });
    info.image = ThumbnailMaker::Make(source, kBox);
    if (info.image.IsOk()) AppData::thumbnail_cache_.Store(key, info.image);
  }
  info.succeeded = info.image.IsOk();
}
