#include "app/public_list_view_copy.h"

#include <glib.h>

// Unicode's lower case, whatever the process's locale: a search for "FÜR"
// must find "für" in every language the program runs in.
wxString PublicListViewCopy::Lower(const wxString& text) {
  // ASCII by hand: wxString::Lower asks the locale for every letter (and a
  // Turkish one would make "I" a dotless i), and opening a category lowers
  // every title. One named result throughout, so that it is returned
  // without a copy.
  wxString lower;
  lower.reserve(text.length());
  for (wxUniChar c : text) {
    if (!c.IsAscii()) {
      const wxScopedCharBuffer utf8 = text.utf8_str();
      gchar* folded = g_utf8_strdown(utf8.data(), static_cast<gssize>(utf8.length()));
      wxString::FromUTF8(folded).swap(lower);
      g_free(folded);
      return lower;
    }
    const wchar_t letter = static_cast<wchar_t>(c.GetValue());
    lower += letter >= L'A' && letter <= L'Z' ? static_cast<wchar_t>(letter - L'A' + L'a') : letter;
  }
  return lower;
}

void PublicListViewCopy::Append(const CheckListModel::Row& row) {
  // Made in place: pushing a finished item would copy its lower-case title.
  items_.emplace_back();
  PublicListViewCopyItem& item = items_.back();
  item.row = row;
  const CheckListModel::Texts& texts = *row.texts;
  Lower(texts[0]).swap(item.lower_title);
  item.lower_genre = PlaceOfTag(kGenre, texts[kFirstTagText + kGenre]);
  item.lower_artist = PlaceOfTag(kArtist, texts[kFirstTagText + kArtist]);
  item.lower_album = PlaceOfTag(kAlbum, texts[kFirstTagText + kAlbum]);
}

// Each distinct tag is lowered once, however many songs carry it.
unsigned PublicListViewCopy::PlaceOfTag(TagColumn column, const wxString& tag) {
  const auto known = tag_places_[column].find(tag);
  if (known != tag_places_[column].end()) return known->second;
  distinct_[column].push_back(tag);
  const wxString lower = Lower(tag);
  const auto added =
      lower_places_.emplace(lower, static_cast<unsigned>(lower_tags_.size())).first->second;
  if (added == lower_tags_.size()) lower_tags_.push_back(lower);
  tag_places_[column].emplace(tag, added);
  return added;
}

void PublicListViewCopy::Clear() {
  items_.clear();
  lower_tags_.clear();
  lower_places_.clear();
  for (Places& places : tag_places_) places.clear();
  for (std::vector<wxString>& values : distinct_) values.clear();
}

std::vector<bool> PublicListViewCopy::TagsContaining(const wxString& lower_text) const {
  std::vector<bool> hits(lower_tags_.size());
  for (size_t i = 0; i < lower_tags_.size(); ++i) {
    hits[i] = lower_tags_[i].find(lower_text) != wxString::npos;
  }
  return hits;
}

int PublicListViewCopy::FindTag(const wxString& lower_tag) const {
  const auto found = lower_places_.find(lower_tag);
  return found == lower_places_.end() ? -1 : static_cast<int>(found->second);
}
