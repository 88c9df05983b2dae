#include "export/music_layout.h"

#include <wx/intl.h>
#include <wx/tokenzr.h>

#include <map>
#include <set>
#include <utility>

#include "export/export_item_info.h"
#include "export/export_namer.h"

const char MusicLayout::kTitles[] = "titles";
const char MusicLayout::kArtistAlbum[] = "artist-album";

MusicLayout::MusicLayout(const wxString& choice) {
  if (choice.empty() || choice == kTitles) return;
  if (choice == kArtistAlbum) {
    kind_ = Kind::kArtistAlbum;
    return;
  }
  kind_ = Kind::kTemplate;
  for (const wxString& part : wxSplit(choice, '/', '\0')) template_parts_.push_back(part);
}

bool MusicLayout::AppliesTo(CatalogType category) {
  switch (category) {
    case CatalogType::Music:
    case CatalogType::Playlist:
    case CatalogType::SubPlaylist:
    case CatalogType::Podcast:
    case CatalogType::Audiobook:
      return true;
    default:
      return false;
  }
}

bool MusicLayout::IsValid(const wxString& choice, wxString* problem) {
  if (choice.empty() || choice == kTitles || choice == kArtistAlbum) return true;
  const ExportItemInfo probe;
  size_t fields = 0;
  for (size_t start = choice.find('{'); start != wxString::npos;
       start = choice.find('{', start + 1)) {
    const size_t end = choice.find('}', start);
    wxString value;
    if (end == wxString::npos || !Field(choice.substr(start + 1, end - start - 1), probe, &value)) {
      *problem = wxString::Format(
          _("The layout \"%s\" has an unknown field; the fields are {artist}, {albumartist}, "
            "{album}, {track}, {disc}, {title}, {year} and {genre}."),
          choice);
      return false;
    }
    ++fields;
  }
  if (fields == 0 || choice.AfterLast('/').Find('{') == wxNOT_FOUND) {
    *problem = wxString::Format(
        _("The layout \"%s\" needs a field such as {title} in its file name, after the last "
          "\"/\"."),
        choice);
    return false;
  }
  return true;
}

void MusicLayout::Apply(ExportItemList& items) const {
  if (kind_ == Kind::kTitles) return;
  // An album has several discs when it says so or when its songs do.
  std::map<std::pair<wxString, wxString>, std::set<uint32_t>> discs;
  if (kind_ == Kind::kArtistAlbum) {
    for (size_t i = 0; i < items.GetCount(); ++i) {
      const ExportItemInfo& item = items.Item(i);
      if (item.video) continue;
      std::set<uint32_t>& album = discs[{AlbumArtist(item), Album(item)}];
      album.insert(item.numbers.disc_number);
      if (item.numbers.disc_count > 1) album.insert(0);
    }
  }
  for (size_t i = 0; i < items.GetCount(); ++i) {
    ExportItemInfo& item = items.Item(i);
    // A Live Photo's video follows its picture; books are folders; a
    // playlist's movie keeps its title.
    if (!item.pairs_with.empty() || ExportNamer::IsEbookPath(item.path) || item.video) continue;
    if (kind_ == Kind::kArtistAlbum)
      ApplyArtistAlbum(item, discs[{AlbumArtist(item), Album(item)}].size() > 1);
    else
      ApplyTemplate(item);
    // A name from the device never hides its file or folder.
    for (wxString& folder : item.layout_folders) folder = ExportNamer::WithoutLeadingDots(folder);
    item.file_title = ExportNamer::WithoutLeadingDots(item.file_title);
  }
}

void MusicLayout::ApplyArtistAlbum(ExportItemInfo& item, bool several_discs) const {
  item.layout_folders.clear();
  item.layout_folders.push_back(item.numbers.compilation ? _("Compilations") : AlbumArtist(item));
  item.layout_folders.push_back(Album(item));
  if (several_discs && item.numbers.disc_number > 0)
    item.layout_folders.push_back("Disc-" + TwoDigits(item.numbers.disc_number));
  item.file_title =
      item.numbers.track_number > 0 ? TwoDigits(item.numbers.track_number) + " " : wxString();
  item.file_title += item.title;
  if (item.numbers.compilation && !item.artist.empty()) item.file_title += " - " + item.artist;
}

void MusicLayout::ApplyTemplate(ExportItemInfo& item) const {
  item.layout_folders.clear();
  for (size_t i = 0; i + 1 < template_parts_.size(); ++i) {
    wxString folder = Fill(template_parts_[i], item).Trim(true).Trim(false);
    // A field that is empty for this song leaves out its folder level.
    if (!folder.empty()) item.layout_folders.push_back(folder);
  }
  item.file_title =
      template_parts_.empty() ? wxString() : Fill(template_parts_.back(), item).Trim(true);
  item.file_title.Trim(false);
}

bool MusicLayout::Field(const wxString& name, const ExportItemInfo& item, wxString* value) {
  if (name == "artist")
    *value = item.artist.empty() ? _("Unknown Artist") : item.artist;
  else if (name == "albumartist")
    *value = AlbumArtist(item);
  else if (name == "album")
    *value = Album(item);
  else if (name == "track")
    *value = item.numbers.track_number > 0 ? TwoDigits(item.numbers.track_number) : wxString();
  else if (name == "disc")
    *value = item.numbers.disc_number > 0 ? wxString::Format("%u", item.numbers.disc_number)
                                          : wxString();
  else if (name == "title")
    *value = item.title;
  else if (name == "year")
    *value = item.numbers.year > 0 ? wxString::Format("%u", item.numbers.year) : wxString();
  else if (name == "genre")
    *value = item.genre;
  else
    return false;
  return true;
}

wxString MusicLayout::Fill(const wxString& part, const ExportItemInfo& item) {
  wxString out;
  size_t at = 0;
  while (at < part.size()) {
    const size_t start = part.find('{', at);
    const size_t end = start == wxString::npos ? wxString::npos : part.find('}', start);
    wxString value;
    if (end == wxString::npos || !Field(part.substr(start + 1, end - start - 1), item, &value)) {
      out += part.substr(at);
      break;
    }
    out += part.substr(at, start - at) + value;
    at = end + 1;
  }
  return out;
}

wxString MusicLayout::AlbumArtist(const ExportItemInfo& item) {
  if (!item.album_artist.empty()) return item.album_artist;
  return item.artist.empty() ? _("Unknown Artist") : item.artist;
}

wxString MusicLayout::Album(const ExportItemInfo& item) {
  return item.album.empty() ? _("Unknown Album") : item.album;
}

wxString MusicLayout::TwoDigits(uint32_t number) { return wxString::Format("%02u", number); }
