#include "media_item.h"

#include <korv_device/plist_keys.h>

#include "utf8_text.h"

namespace korv {

namespace {

void SetString(plist_t dict, const char* key, const std::string& value) {
  plist_dict_set_item(dict, key, plist_new_string(value.c_str()));
}

void SetUint(plist_t dict, const char* key, uint64_t value) {
  plist_dict_set_item(dict, key, plist_new_uint(value));
}

}  // namespace

MediaItem MediaItem::Track(TrackFields f) {
  MediaItem item;
  item.title = std::move(f.title);
  item.time_ms = f.time_ms;
  item.size = f.size;
  item.genre = std::move(f.genre);
  item.artist = std::move(f.artist);
  item.album = std::move(f.album);
  item.album_fields = std::move(f.album_fields);
  item.path = Utf8Text::EscapePath(f.path);
  for (std::string* text : {&item.title, &item.genre, &item.artist, &item.album,
                            &item.album_fields.album_artist, &item.album_fields.composer})
    Utf8Text::MakeValid(*text);
  return item;
}

MediaItem MediaItem::Book(const std::string& title, const std::string& time_text,
                          const std::string& genre, const std::string& artist,
                          const std::string& album, const std::string& path) {
  MediaItem item;
  item.title = Utf8Text::Valid(title);
  item.time_text = Utf8Text::Valid(time_text);
  item.genre = Utf8Text::Valid(genre);
  item.artist = Utf8Text::Valid(artist);
  item.album = Utf8Text::Valid(album);
  item.path = Utf8Text::EscapePath(path);
  return item;
}

MediaItem MediaItem::VoiceMemo(const std::string& name, const std::string& title, uint64_t time_ms,
                               uint64_t size, const std::string& path) {
  MediaItem item;
  item.name = Utf8Text::Valid(name);
  item.title = Utf8Text::Valid(title);
  item.time_ms = time_ms;
  item.size = size;
  item.path = Utf8Text::EscapePath(path);
  return item;
}

MediaItem MediaItem::Picture(const std::string& path, const CaptureTime& time, uint64_t size,
                             uint64_t duration_ms) {
  MediaItem item;
  item.path = Utf8Text::EscapePath(path);
  item.time_text = Utf8Text::Valid(time.text);
  if (time.known() && time.instant > 0) item.taken = static_cast<uint64_t>(time.instant);
  item.size = size;
  item.duration_ms = duration_ms;
  return item;
}

plist_t MediaItem::ToPlist(Category category) const {
  plist_t dict = plist_new_dict();
  switch (category) {
    case kBook:
      SetString(dict, key::kTitle, title);
      SetString(dict, key::kTime, time_text);
      SetString(dict, key::kGenre, genre);
      SetString(dict, key::kArtist, artist);
      SetString(dict, key::kAlbum, album);
      SetString(dict, key::kPath, path);
      break;
    case kVoiceMemo:
      SetString(dict, key::kMemoName, name);
      SetString(dict, key::kTitle, title);
      SetUint(dict, key::kTime, time_ms);
      SetUint(dict, key::kSize, size);
      SetString(dict, key::kPath, path);
      break;
    case kCameraRoll:
    case kPhoto:
      SetString(dict, key::kPath, path);
      SetString(dict, key::kTime, time_text);
      if (taken) SetUint(dict, key::kTaken, taken);
      SetUint(dict, key::kSize, size);
      if (duration_ms) SetUint(dict, key::kDuration, duration_ms);
      if (!companion.empty()) {
        SetString(dict, key::kCompanion, companion);
        SetUint(dict, key::kCompanionSize, companion_size);
      }
      break;
    default:
      SetString(dict, key::kTitle, title);
      SetUint(dict, key::kTime, time_ms);
      SetUint(dict, key::kSize, size);
      SetString(dict, key::kGenre, genre);
      SetString(dict, key::kArtist, artist);
      SetString(dict, key::kAlbum, album);
      SetString(dict, key::kAlbumArtist, album_fields.album_artist);
      SetString(dict, key::kComposer, album_fields.composer);
      SetUint(dict, key::kTrackNumber, album_fields.track_number);
      SetUint(dict, key::kTrackCount, album_fields.track_count);
      SetUint(dict, key::kDiscNumber, album_fields.disc_number);
      SetUint(dict, key::kDiscCount, album_fields.disc_count);
      SetUint(dict, key::kYear, album_fields.year);
      SetUint(dict, key::kCompilation, album_fields.compilation ? 1 : 0);
      if (category == kPlaylist) SetUint(dict, key::kPlaylistVideo, video ? 1 : 0);
      SetString(dict, key::kPath, path);
      break;
  }
  return dict;
}

}  // namespace korv
