// One item of a category list as the program uses it: what the lists show,
// what the command-line tool prints and what export copies and names. Texts
// stay in UTF-8, as the device library gives them: a list of twenty
// thousand songs is decoded whole each time it is opened.
#ifndef TABFERRO_MEDIA_MEDIA_RECORD_H
#define TABFERRO_MEDIA_MEDIA_RECORD_H

#include <cstdint>
#include <string>

#include "media/album_numbers.h"
#include "media/catalog_type.h"

struct MediaRecord {
  CatalogType kind = CatalogType::DeviceRoot;  // of the list it came from
  // The title shown and given to the exported file: a memo's own name (its
  // title when it has none), a picture's display name.
  std::string title;
  std::string time;  // as shown: a play time, or a book's or picture's text
  // Pictures: the moment taken, in seconds since 1970 UTC (the time shown
  // is the wall clock where it was taken); 0 when not known.
  int64_t taken = 0;
  // Media with a play time, and camera videos whose file states theirs.
  bool has_duration = false;
  uint64_t milliseconds = 0;
  bool has_size = false;  // books carry no size
  uint64_t size = 0;      // of a Live Photo: both files together
  std::string genre;
  std::string artist;
  std::string album;
  // Songs and other tracks: how a music library files them.
  std::string album_artist;
  std::string composer;
  AlbumNumbers numbers;
  bool video = false;  // a playlist's movie or TV show
  std::string path;    // on the device
  std::string group;   // the book catalog or playlist; empty for the rest
  // A Live Photo's video, which goes wherever its picture goes; empty for
  // every other item.
  std::string companion_path;
  uint64_t companion_size = 0;

  bool IsLivePhoto() const { return !companion_path.empty(); }
};

#endif
