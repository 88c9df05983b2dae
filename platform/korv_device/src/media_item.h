// The item dictionaries of the category lists, with their exact keys and
// types. Every string is made valid UTF-8 here.
#ifndef KORV_DEVICE_MEDIA_ITEM_H
#define KORV_DEVICE_MEDIA_ITEM_H

#include <plist/plist.h>
#include <stdint.h>

#include <string>

namespace korv {

struct TrackFields {
  std::string title;
  uint64_t time_ms = 0;
  uint64_t size = 0;
  std::string genre;
  std::string artist;
  std::string album;
  std::string path;
};

class MediaItem {
 public:
  // Music, movies, TV shows, podcasts, audiobooks, ringtones, playlist items.
  static plist_t Track(const TrackFields& fields);
  // Books: "time" is a ready-made text and there is no size.
  static plist_t Book(const std::string& title, const std::string& time_text,
                      const std::string& genre, const std::string& artist,
                      const std::string& album, const std::string& path);
  // "name" is the memo's label (may be empty), "title" the fallback.
  static plist_t VoiceMemo(const std::string& name, const std::string& title,
                           uint64_t time_ms, uint64_t size, const std::string& path);
  // Camera roll and photos: "time" is the picture's date and time as text.
  static plist_t Picture(const std::string& path, const std::string& time_text, uint64_t size);
  // "size" of an item, 0 when it has none.
  static uint64_t SizeOf(plist_t item);
};

}  // namespace korv

#endif
