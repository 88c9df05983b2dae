// The iOS media database (iTunes_Control/iTunes/MediaLibrary.sqlitedb):
// music, movies, TV shows, podcasts, audiobooks, ringtones bought or synced,
// and the playlists.
#ifndef KORV_DEVICE_MEDIA_LIBRARY_H
#define KORV_DEVICE_MEDIA_LIBRARY_H

#include <string>

namespace korv {

class MediaCatalog;
class SqliteDatabase;

class MediaLibrary {
 public:
  explicit MediaLibrary(SqliteDatabase& db) : db_(db) {}

  // Fills the track categories and the playlists. Either everything the
  // database feeds is added, or nothing and a problem is recorded, so a
  // damaged database never gives half a list.
  bool Read(MediaCatalog& catalog);

 private:
  SqliteDatabase& db_;
};

}  // namespace korv

#endif
