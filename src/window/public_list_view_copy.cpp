#include "window/public_list_view_copy.h"

#include <glib.h>

// Unicode's lower case, whatever the process's locale: a search for "FÜR"
// must find "für" in every language the program runs in.
std::string PublicListViewCopy::Lower(std::string_view utf8) {
  // ASCII by hand: opening a category lowers every title, and most are
  // plain ASCII.
  std::string lower(utf8);
  for (char& c : lower) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      // GLib wants valid UTF-8; a device's bytes need not be.
      gchar* valid = g_utf8_make_valid(lower.data(), static_cast<gssize>(lower.size()));
      gchar* folded = g_utf8_strdown(valid, -1);
      lower.assign(folded);
      g_free(folded);
      g_free(valid);
      return lower;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void PublicListViewCopy::Append(const CheckListModel::Row& row) {
  // Made in place: pushing a finished item would copy its lower-case title.
  items_.emplace_back();
  PublicListViewCopyItem& item = items_.back();
  item.row = row;
  const CheckListModel::Texts& texts = *row.texts;
  item.lower_title = Lower(texts.Utf8(0));
  item.lower_genre = PlaceOfTag(kGenre, texts.Utf8(kFirstTagText + kGenre));
  item.lower_artist = PlaceOfTag(kArtist, texts.Utf8(kFirstTagText + kArtist));
  item.lower_album = PlaceOfTag(kAlbum, texts.Utf8(kFirstTagText + kAlbum));
}

// Each distinct tag is lowered once, however many songs carry it.
unsigned PublicListViewCopy::PlaceOfTag(TagColumn column, std::string_view tag_utf8) {
  std::string tag(tag_utf8);
  const auto known = tag_places_[column].find(tag);
  if (known != tag_places_[column].end()) return known->second;
  distinct_[column].push_back(wxString::FromUTF8(tag.data(), tag.size()));
  std::string lower = Lower(tag);
  const auto added =
      lower_places_.emplace(lower, static_cast<unsigned>(lower_tags_.size())).first->second;
  if (added == lower_tags_.size()) lower_tags_.push_back(std::move(lower));
  tag_places_[column].emplace(std::move(tag), added);
  return added;
}

void PublicListViewCopy::Clear() {
  items_.clear();
  lower_tags_.clear();
  lower_places_.clear();
  for (Places& places : tag_places_) places.clear();
  for (std::vector<wxString>& values : distinct_) values.clear();
}

std::vector<bool> PublicListViewCopy::TagsContaining(const std::string& lower_text) const {
  std::vector<bool> hits(lower_tags_.size());
  for (size_t i = 0; i < lower_tags_.size(); ++i) {
    hits[i] = lower_tags_[i].find(lower_text) != std::string::npos;
  }
  return hits;
}

int PublicListViewCopy::FindTag(const std::string& lower_tag) const {
  const auto found = lower_places_.find(lower_tag);
  return found == lower_places_.end() ? -1 : static_cast<int>(found->second);
}
