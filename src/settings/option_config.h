// The export options: the switches and one destination folder per category.
#ifndef TABFERRO_SETTINGS_OPTION_CONFIG_H
#define TABFERRO_SETTINGS_OPTION_CONFIG_H

#include <wx/string.h>

#include "media/catalog_type.h"
#include "media/date_folders.h"

struct OptionConfig {
  bool show_select_folder = true;
  bool show_finished = false;
  bool convert_heic = false;  // export HEIC pictures as JPEG
  wxString music_path;
  wxString movie_path;
  wxString tv_show_path;
  wxString podcast_path;
  wxString audiobook_path;
  wxString book_path;
  wxString ringtone_path;
  wxString playlist_path;
  wxString voice_memo_path;
  wxString camera_roll_path;
  wxString photo_path;
  bool skip_existing = false;  // items whose file the folder holds already are skipped
  bool verify_copies = false;  // each copy is read back and compared with the device's bytes
  // Pictures and videos filed in folders by the day they were taken.
  DateFolders by_date = DateFolders::kNone;
  // Where songs go: "titles" (or ""), "artist-album" or the user's template
  // (see MusicLayout).
  wxString music_layout;
  bool write_tags = false;  // songs get the library's tags

  // The folder of a category (a catalog or playlist counts as its parent);
  // null for any other value.
  wxString* Folder(CatalogType type);
  const wxString* Folder(CatalogType type) const;
};

#endif
