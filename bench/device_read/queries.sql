-- What the device library asks of MediaLibrary.sqlitedb, for the sqlite3
-- shell: the tracks with their names, the playlists and their items.
SELECT item.item_pid, item.media_type, item_extra.title, item_extra.location,
       item_extra.file_size, item_extra.total_time_ms, base_location.path,
       item_artist.item_artist, album.album, genre.genre
  FROM item JOIN item_extra ON item_extra.item_pid = item.item_pid
  LEFT JOIN base_location ON base_location.base_location_id = item.base_location_id
  LEFT JOIN item_artist ON item_artist.item_artist_pid = item.item_artist_pid
  LEFT JOIN album ON album.album_pid = item.album_pid
  LEFT JOIN genre ON genre.genre_id = item.genre_id
 WHERE item.base_location_id != 0 AND item_extra.location != ''
 ORDER BY item.ROWID;
SELECT container_pid, name FROM container
 WHERE coalesce(is_hidden, 0) = 0 AND coalesce(distinguished_kind, 0) = 0 ORDER BY ROWID;
SELECT container_pid, item_pid FROM container_items ORDER BY container_pid, position;
