// One item of a category list as the library keeps it until a caller asks:
// plain strings (already valid UTF-8) and numbers. ToPlist gives the item
// dictionary with the exact keys and types of its category.
#ifndef KORV_DEVICE_MEDIA_ITEM_H
#define KORV_DEVICE_MEDIA_ITEM_H

#include <plist/plist.h>
#include <stdint.h>

#include <string>

#include "capture_time.h"
#include "category.h"

namespace korv {

// What a music library files a song by, beyond title, artist and album.
struct AlbumFields {
  std::string album_artist;
  std::string composer;
  uint32_t track_number = 0;  // 0: not known, as every number here
  uint32_t track_count = 0;
  uint32_t disc_number = 0;
  uint32_t disc_count = 0;
  uint32_t year = 0;
  bool compilation = false;
};

struct TrackFields {
  std::string title;
  uint64_t time_ms = 0;
  uint64_t size = 0;
  // Pictures: a video's play time (0: not known); the video of a Live
  // Photo, which belongs to the picture and is listed with it.
  uint64_t duration_ms = 0;
  std::string companion;
  uint64_t companion_size = 0;
  std::string genre;
  std::string artist;
  std::string album;
  AlbumFields album_fields;
  std::string path;
};

struct MediaItem {
  std::string title;
  std::string name;       // voice memos: the label
  std::string time_text;  // books and pictures: "time" is a text
  std::string genre;
  std::string artist;
  std::string album;
  AlbumFields album_fields;  // tracks only
  std::string path;
  uint64_t time_ms = 0;
  uint64_t size = 0;
  // Pictures: a video's play time (0: not known); the video of a Live
  // Photo, which belongs to the picture and is listed with it.
  uint64_t duration_ms = 0;
  std::string companion;
  uint64_t companion_size = 0;
  // Pictures: the moment taken, in seconds since 1970 UTC ("time" is the
  // wall clock where it was taken); 0 when not known.
  uint64_t taken = 0;
  // A playlist's track that is a movie or TV show.
  bool video = false;

  // Music, movies, TV shows, podcasts, audiobooks, ringtones, playlist items.
  static MediaItem Track(TrackFields fields);
  // Books: "time" is a ready-made text and there is no size.
  static MediaItem Book(const std::string& title, const std::string& time_text,
                        const std::string& genre, const std::string& artist,
                        const std::string& album, const std::string& path);
  // "name" is the memo's label (may be empty), "title" the fallback.
  static MediaItem VoiceMemo(const std::string& name, const std::string& title, uint64_t time_ms,
                             uint64_t size, const std::string& path);
  // Camera roll and photos: "time" is the picture's date and time as text,
  // "taken" the same moment in seconds since 1970 UTC (left out before
  // 1970). "duration" (milliseconds) only for a video that states it;
  // "companion" and "companion_size" only for a Live Photo: its video's
  // path and size.
  static MediaItem Picture(const std::string& path, const CaptureTime& time, uint64_t size,
                           uint64_t duration_ms);

  // The item dictionary of a list of the category.
  plist_t ToPlist(Category category) const;
};

}  // namespace korv

#endif
