// One detected device: its handle, identity, properties and the eleven
// category lists read once at detection, which it owns.
#ifndef TABFERRO_MEDIA_DEVICE_CONTEXT_H
#define TABFERRO_MEDIA_DEVICE_CONTEXT_H

#include <wx/string.h>

#include <memory>

#include "base/plist_holder.h"
#include "media/picture_dates.h"

class Device;

struct DeviceContext {
  bool connected = false;
  // Shared with the workers reading from it, so a new detection cannot
  // release it under them.
  std::shared_ptr<Device> device;
  wxString value;
  wxString type;
  wxString name;
  PlistHolder info;
  PlistHolder music_list;
  PlistHolder movie_list;
  PlistHolder tv_show_list;
  PlistHolder podcast_list;
  PlistHolder audiobook_list;
  PlistHolder book_list;
  PlistHolder ringtone_list;
  PlistHolder playlist_list;
  PlistHolder voice_memo_list;
  PlistHolder camera_roll_list;
  PlistHolder photo_list;
  // The pictures' capture dates when the two picture lists came without
  // them; null when the lists carry their dates.
  std::shared_ptr<PictureDates> picture_dates;
};

#endif
