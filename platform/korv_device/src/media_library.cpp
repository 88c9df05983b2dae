#include "media_library.h"

#include <sqlite3.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "device_path.h"
#include "media_catalog.h"
#include "media_item.h"
#include "media_type_table.h"
#include "sqlite_database.h"
#include "sqlite_statement.h"

namespace korv {

namespace {

const char kItemsQuery[] =
    "SELECT container_pid, item_pid FROM container_items ORDER BY container_pid, position";

struct Track {
  Category category;
  MediaItem item;
};

struct Playlist {
  int64_t pid;
  std::string name;
  std::vector<int64_t> items;
};

// A number of the database as an album field: below 1 or beyond any real
// album is unknown.
uint32_t AlbumNumber(int64_t value) {
  return value > 0 && value < 100000 ? static_cast<uint32_t>(value) : 0;
}

}  // namespace

std::string MediaLibrary::FirstColumn(
    std::initializer_list<std::pair<const char*, const char*>> candidates) {
  for (const auto& [table, column] : candidates)
    if (db_.Columns(table).count(column)) return std::string(table) + "." + column;
  return "NULL";
}

std::string MediaLibrary::TrackQuery() {
  // Only the fixed names above go into the text, never a value.
  const bool album_artist = db_.Columns("album").count("album_artist_pid") &&
                            db_.Columns("album_artist").count("album_artist");
  const bool composer =
      db_.Columns("item").count("composer_pid") && db_.Columns("composer").count("composer");
  std::string sql =
      "SELECT item.item_pid, item.media_type, item_extra.title, item_extra.location,"
      " item_extra.file_size, item_extra.total_time_ms, base_location.path,"
      " item_artist.item_artist, album.album, genre.genre, ";
  sql += album_artist ? "album_artist.album_artist, " : "NULL, ";
  sql += composer ? "composer.composer, " : "NULL, ";
  sql += FirstColumn({{"item", "track_number"}}) + ", ";
  sql += FirstColumn({{"item_extra", "track_count"}, {"item", "track_count"}}) + ", ";
  sql += FirstColumn({{"item", "disc_number"}}) + ", ";
  sql += FirstColumn({{"item_extra", "disc_count"}, {"item", "disc_count"}}) + ", ";
  sql += FirstColumn({{"item_extra", "year"}, {"item", "year"}}) + ", ";
  sql += FirstColumn({{"album", "all_compilations"}, {"item_extra", "is_compilation"}});
  sql +=
      " FROM item JOIN item_extra ON item_extra.item_pid = item.item_pid"
      " LEFT JOIN base_location ON base_location.base_location_id = item.base_location_id"
      " LEFT JOIN item_artist ON item_artist.item_artist_pid = item.item_artist_pid"
      " LEFT JOIN album ON album.album_pid = item.album_pid"
      " LEFT JOIN genre ON genre.genre_id = item.genre_id";
  if (album_artist)
    sql += " LEFT JOIN album_artist ON album_artist.album_artist_pid = album.album_artist_pid";
  if (composer) sql += " LEFT JOIN composer ON composer.composer_pid = item.composer_pid";
  sql +=
      " WHERE item.base_location_id != 0 AND item_extra.location != ''"
      " ORDER BY item.ROWID";
  return sql;
}

bool MediaLibrary::Read(MediaCatalog& catalog) {
  size_t unknown_types = 0;
  size_t refused_paths = 0;
  if (!db_.AreTables({"item", "item_extra", "base_location", "item_artist", "album", "genre"})) {
    db_.SetError("unexpected tables");
    return false;
  }
  // Room for every track at once: growing a vector of twenty thousand
  // items copies them several times, each time into memory not yet touched.
  // The table's rows are an upper bound; a damaged file could claim
  // millions, so beyond any real library the vector grows as it fills.
  std::vector<Track> tracks;
  std::unordered_map<int64_t, size_t> by_pid;
  {
    SqliteStatement count(db_, "SELECT count(*) FROM item");
    if (!count.ok() || count.Step() != SQLITE_ROW) return false;
    const size_t items = static_cast<size_t>(std::clamp<int64_t>(count.Int(0), 0, 1 << 18));
    tracks.reserve(items);
    by_pid.reserve(items);
  }
  {
    SqliteStatement query(db_, TrackQuery().c_str());
    if (!query.ok()) return false;
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
      Track track;
      track.category = MediaTypeTable::ForIos(static_cast<uint64_t>(query.Int(1)));
      if (query.IsNull(6)) continue;  // no such folder: not on the device
      std::string path;
      if (!DevicePath::Normalize(DevicePath::Join(query.Text(6), query.Text(3)), &path) ||
          path.empty()) {
        ++refused_paths;
        continue;
      }
      TrackFields f;
      f.path = path;
      f.title = query.Text(2);
      if (f.title.empty()) f.title = DevicePath::Stem(path);
      int64_t size = query.Int(4);
      f.size = size > 0 ? static_cast<uint64_t>(size) : 0;
      double ms = query.Real(5);
      f.time_ms = ms > 0 && ms < 1e15 ? static_cast<uint64_t>(ms) : 0;
      f.artist = query.Text(7);
      f.album = query.Text(8);
      f.genre = query.Text(9);
      AlbumFields& a = f.album_fields;
      a.album_artist = query.Text(10);
      a.composer = query.Text(11);
      a.track_number = AlbumNumber(query.Int(12));
      a.track_count = AlbumNumber(query.Int(13));
      a.disc_number = AlbumNumber(query.Int(14));
      a.disc_count = AlbumNumber(query.Int(15));
      a.year = AlbumNumber(query.Int(16));
      a.compilation = query.Int(17) != 0;
      track.item = MediaItem::Track(std::move(f));
      by_pid[query.Int(0)] = tracks.size();
      tracks.push_back(std::move(track));
    }
    if (rc != SQLITE_DONE) return false;
  }

  // Playlists: built-in and hidden lists are the device's own views, not
  // the user's playlists.
  std::vector<Playlist> playlists;
  std::set<std::string> columns = db_.Columns("container");
  bool have_playlists = !columns.empty() && !db_.Columns("container_items").empty();
  if (have_playlists) {
    std::string sql = "SELECT container_pid, name FROM container WHERE 1";
    if (columns.count("is_hidden")) sql += " AND coalesce(is_hidden, 0) = 0";
    if (columns.count("distinguished_kind")) sql += " AND coalesce(distinguished_kind, 0) = 0";
    sql += " ORDER BY ROWID";
    std::unordered_map<int64_t, size_t> playlist_index;
    {
      SqliteStatement query(db_, sql.c_str());
      if (!query.ok()) return false;
      int rc;
      while ((rc = query.Step()) == SQLITE_ROW) {
        playlist_index[query.Int(0)] = playlists.size();
        playlists.push_back(Playlist{query.Int(0), query.Text(1), {}});
      }
      if (rc != SQLITE_DONE) return false;
    }
    SqliteStatement query(db_, kItemsQuery);
    if (!query.ok()) return false;
    int rc;
    while ((rc = query.Step()) == SQLITE_ROW) {
      auto playlist = playlist_index.find(query.Int(0));
      if (playlist != playlist_index.end())
        playlists[playlist->second].items.push_back(query.Int(1));
    }
    if (rc != SQLITE_DONE) return false;
  }

  for (Category c : {kMusic, kMovie, kTVShow, kPodcast, kAudiobook, kPlaylist}) catalog.Present(c);
  // Playlists first: they copy their items, the lists then take the rest.
  for (const Playlist& playlist : playlists) {
    size_t group = catalog.AddGroup(kPlaylist, playlist.name);
    for (int64_t pid : playlist.items) {
      auto track = by_pid.find(pid);
      if (track == by_pid.end()) continue;
      MediaItem item = tracks[track->second].item;
      item.video =
          tracks[track->second].category == kMovie || tracks[track->second].category == kTVShow;
      catalog.AddToGroup(kPlaylist, group, std::move(item));
    }
  }
  size_t per_category[kCategoryCount] = {};
  for (const Track& track : tracks) {
    // Voice memos are listed from their own folder.
    if (track.category != kNoCategory && track.category != kVoiceMemo) {
      ++per_category[track.category];
    }
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    catalog.Reserve(static_cast<Category>(c), per_category[c]);
  }
  for (Track& track : tracks) {
    if (track.category == kNoCategory) {
      ++unknown_types;
      continue;
    }
    if (track.category == kVoiceMemo) continue;
    catalog.Add(track.category, std::move(track.item));
  }
  if (!have_playlists) catalog.AddProblem("MediaLibrary.sqlitedb has no playlist tables");
  if (unknown_types > 0)
    catalog.AddProblem(std::to_string(unknown_types) +
                       " items of MediaLibrary.sqlitedb have a media type this library does not "
                       "know and were left out");
  if (refused_paths > 0)
    catalog.AddProblem(std::to_string(refused_paths) +
                       " items of MediaLibrary.sqlitedb have a path outside the device and were "
                       "left out");
  return true;
}

}  // namespace korv
