#include "settings/option_config.h"

#include "media/catalog_table.h"

namespace {

// The folders in the order of the category table.
wxString OptionConfig::*const kFolders[] = {
    &OptionConfig::music_path,       &OptionConfig::movie_path,     &OptionConfig::tv_show_path,
    &OptionConfig::podcast_path,     &OptionConfig::audiobook_path, &OptionConfig::book_path,
    &OptionConfig::ringtone_path,    &OptionConfig::playlist_path,  &OptionConfig::voice_memo_path,
    &OptionConfig::camera_roll_path, &OptionConfig::photo_path,
};
static_assert(sizeof kFolders / sizeof kFolders[0] == CatalogTable::kCategoryCount,
              "a folder for each category");

}  // namespace

wxString* OptionConfig::Folder(CatalogType type) {
  const int index = CatalogTable::IndexOf(type);
  return index < 0 ? nullptr : &(this->*kFolders[index]);
}

const wxString* OptionConfig::Folder(CatalogType type) const {
  return const_cast<OptionConfig*>(this)->Folder(type);
}
