// The saved rows of the shared content list, from which filter and search
// rebuild it without asking the device again.
#ifndef TABFERRO_APP_PUBLIC_LIST_VIEW_COPY_H
#define TABFERRO_APP_PUBLIC_LIST_VIEW_COPY_H

#include <wx/string.h>

#include <memory>
#include <vector>

struct PublicListViewCopyItem {
  virtual ~PublicListViewCopyItem() {}
  bool ticked = false;
  wxString title, time, size, genre, artist, album;
  int kind = 0;
  unsigned long long bytes = 0;
  wxString path, group;
  // title, genre, artist and album in lower case, made once when the item
  // is saved: a search compares them at every keystroke.
  wxString lower_title, lower_genre, lower_artist, lower_album;
};

class PublicListViewCopy {
 public:
  // Keeps the item, with its lower-case texts made.
  void Append(std::unique_ptr<PublicListViewCopyItem> item);
  void Clear() { items_.clear(); }
  size_t GetCount() const { return items_.size(); }
  const PublicListViewCopyItem& Item(size_t index) const { return *items_[index]; }
  // Lower case as filter and search compare texts.
  static wxString Lower(const wxString& text);

 private:
  std::vector<std::unique_ptr<PublicListViewCopyItem>> items_;
};

#endif
