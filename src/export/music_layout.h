// Where exported songs go below their folder: one folder named by titles
// (the default), "Album Artist/Album/NN Title.ext" (with a "Disc-NN"
// folder for an album of several discs, and "Compilations/Album/NN Title -
// Artist.ext" for a compilation), or the user's own template of folders
// and fields such as "{genre}/{artist}/{year} {album}/{track} {title}".
// It only says which texts the folders and the file are named after; the
// export namer makes them names, so device text never leaves the folder.
#ifndef TABFERRO_EXPORT_MUSIC_LAYOUT_H
#define TABFERRO_EXPORT_MUSIC_LAYOUT_H

#include <wx/string.h>

#include <vector>

#include "export/export_item_list.h"
#include "media/catalog_type.h"

class ExportItemInfo;

class MusicLayout {
 public:
  static const char kTitles[];       // "titles"
  static const char kArtistAlbum[];  // "artist-album"

  // choice: kTitles (or ""), kArtistAlbum, or a template.
  explicit MusicLayout(const wxString& choice);

  bool IsTitles() const { return kind_ == Kind::kTitles; }
  // Whether a category's items are songs the layout files: music,
  // playlists, podcasts and audiobooks.
  static bool AppliesTo(CatalogType category);
  // Whether choice can be used; problem says why not (translated).
  static bool IsValid(const wxString& choice, wxString* problem);
  // Sets every item's layout folders and file title; the titles layout
  // leaves them empty. Items that are not tracks (a Live Photo's video, a
  // book) are left as they are.
  void Apply(ExportItemList& items) const;

 private:
  enum class Kind { kTitles, kArtistAlbum, kTemplate };

  void ApplyArtistAlbum(ExportItemInfo& item, bool several_discs) const;
  void ApplyTemplate(ExportItemInfo& item) const;
  // The text of one {field} for item; false for a field this does not know.
  static bool Field(const wxString& name, const ExportItemInfo& item, wxString* value);
  // A template part with its fields filled in.
  static wxString Fill(const wxString& part, const ExportItemInfo& item);
  // The album artist, else the artist, else "Unknown Artist".
  static wxString AlbumArtist(const ExportItemInfo& item);
  static wxString Album(const ExportItemInfo& item);
  static wxString TwoDigits(uint32_t number);

  Kind kind_ = Kind::kTitles;
  std::vector<wxString> template_parts_;  // between the "/" of a template
};

#endif
