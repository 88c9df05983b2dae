// The saved rows of the shared content list, from which filtering rebuilds
// it without asking the device again.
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
};

class PublicListViewCopy {
 public:
  void Append(std::unique_ptr<PublicListViewCopyItem> item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }
  size_t GetCount() const { return items_.size(); }
  const PublicListViewCopyItem& Item(size_t index) const { return *items_[index]; }

 private:
  std::vector<std::unique_ptr<PublicListViewCopyItem>> items_;
};

#endif
