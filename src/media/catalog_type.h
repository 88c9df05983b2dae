// The kinds of content: tree nodes, list rows, export requests and the
// pop-up export commands (5099 + value) all name them by these values.
#ifndef TABFERRO_MEDIA_CATALOG_TYPE_H
#define TABFERRO_MEDIA_CATALOG_TYPE_H

#include <cstdint>

enum class CatalogType : uint32_t {
  DeviceRoot = 0,
  Music = 1,
  Movie = 2,
  TVShow = 3,
  Podcast = 4,
  Audiobook = 5,
  Book = 6,
  SubBook = 7,
  Ringtone = 8,
  Playlist = 9,
  SubPlaylist = 10,
  VoiceMemo = 11,
  CameraRoll = 12,
  Photo = 13,
};

#endif
