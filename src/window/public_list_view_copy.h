// The saved rows of the shared content list, from which filter and search
// rebuild it without asking the device again.
#ifndef TABFERRO_WINDOW_PUBLIC_LIST_VIEW_COPY_H
#define TABFERRO_WINDOW_PUBLIC_LIST_VIEW_COPY_H

#include <wx/string.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "window/check_list_model.h"

// A saved row: the list row's own texts and data, shared with it, and the
// lower-case forms a search compares at every keystroke. The texts are
// title, time, size, genre, artist and album.
struct PublicListViewCopyItem {
  CheckListModel::Row row;
  std::string lower_title;  // UTF-8
  // Genre, artist and album in lower case, as places in the copy's table of
  // lower-case tags: a category has far fewer tags than songs.
  unsigned lower_genre = 0, lower_artist = 0, lower_album = 0;
};

class PublicListViewCopy {
 public:
  // The tag columns, in the order of the row's texts from kFirstTagText on.
  enum TagColumn { kGenre, kArtist, kAlbum, kTagColumnCount };
  static const unsigned kFirstTagText = 3;

  // Keeps the row (sharing its texts and data), with its lower-case texts.
  void Append(const CheckListModel::Row& row);
  void Reserve(size_t count) { items_.reserve(count); }
  void Clear();
  size_t GetCount() const { return items_.size(); }
  const PublicListViewCopyItem& Item(size_t index) const { return items_[index]; }

  // For each lower-case tag, whether it contains the lower-case text.
  std::vector<bool> TagsContaining(const std::string& lower_text) const;
  // The place of a lower-case tag, or -1 when no saved row has it.
  int FindTag(const std::string& lower_tag) const;
  // A tag column's values as they stand, each once, in the order the saved
  // rows first show them.
  const std::vector<wxString>& DistinctValues(TagColumn column) const { return distinct_[column]; }

  // Lower case as filter and search compare texts, in UTF-8 (the rows'
  // texts are kept so).
  static std::string Lower(std::string_view utf8);

 private:
  using Places = std::unordered_map<std::string, unsigned>;
  unsigned PlaceOfTag(TagColumn column, std::string_view tag);

  std::vector<PublicListViewCopyItem> items_;
  std::vector<std::string> lower_tags_;
  Places lower_places_;                 // lower-case tag -> its place
  Places tag_places_[kTagColumnCount];  // a column's tag as it stands -> its lower-case place
  std::vector<wxString> distinct_[kTagColumnCount];
};

#endif
