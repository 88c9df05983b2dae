// The eleven categories of a device's media, in the order the program asks
// for them.
#ifndef KORV_DEVICE_CATEGORY_H
#define KORV_DEVICE_CATEGORY_H

namespace korv {

enum Category {
  kMusic,
  kMovie,
  kTVShow,
  kPodcast,
  kAudiobook,
  kBook,
  kRingtone,
  kPlaylist,
  kVoiceMemo,
  kCameraRoll,
  kPhoto,
  kCategoryCount,
  kNoCategory = kCategoryCount,
};

}  // namespace korv

#endif
