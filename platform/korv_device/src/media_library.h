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
  // The track query. The album fields (album artist, composer, numbers,
  // year, compilation) are read where this database's tables have their
  // columns and are NULL where they do not: older and newer systems differ.
  std::string TrackQuery();
  // table.column for the first of the candidates this database has, "NULL"
  // for none.
  std::string FirstColumn(std::initializer_list<std::pair<const char*, const char*>> candidates);

  SqliteDatabase& db_;
};

}  // namespace korv

#endif
