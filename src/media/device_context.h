// One detected device: its handle, identity, properties and the eleven
// category lists read once at detection.
#ifndef TABFERRO_MEDIA_DEVICE_CONTEXT_H
#define TABFERRO_MEDIA_DEVICE_CONTEXT_H

#include <plist/plist.h>
#include <wx/string.h>

#include <memory>

#include "media/picture_dates.h"

class Device;

struct DeviceContext {
  bool connected = false;
  Device* device = nullptr;
  wxString value;
  wxString type;
  wxString name;
  plist_t info = nullptr;
  plist_t music_list = nullptr;
  plist_t movie_list = nullptr;
  plist_t tv_show_list = nullptr;
  plist_t podcast_list = nullptr;
  plist_t audiobook_list = nullptr;
  plist_t book_list = nullptr;
  plist_t ringtone_list = nullptr;
  plist_t playlist_list = nullptr;
  plist_t voice_memo_list = nullptr;
  plist_t camera_roll_list = nullptr;
  plist_t photo_list = nullptr;
  // The pictures' capture dates when the two picture lists came without
  // them; null when the lists carry their dates.
  std::shared_ptr<PictureDates> picture_dates;

  // Frees the information dictionary and the eleven lists.
  void FreeLists();
};

#endif
