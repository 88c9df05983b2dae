// Everything a reader found on one device: the eleven lists (null when the
// device has no such category), the facts for the information dictionary,
// and what could not be read.
#ifndef KORV_DEVICE_MEDIA_CATALOG_H
#define KORV_DEVICE_MEDIA_CATALOG_H

#include <plist/plist.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "category.h"

namespace korv {

struct DeviceFacts {
  std::string name;
  std::string type;
  std::string version;
  std::string serial;
  // From the device when it says; 0 means "ask the file system".
  uint64_t capacity = 0;
  uint64_t available = 0;
};

class MediaCatalog {
 public:
  MediaCatalog();
  ~MediaCatalog();
  MediaCatalog(const MediaCatalog&) = delete;
  MediaCatalog& operator=(const MediaCatalog&) = delete;

  // Marks a category as present on the device (an empty list until items
  // are added).
  void Present(Category category);
  bool Has(Category category) const { return lists_[category] != nullptr; }
  // Appends an item to a flat list (values other than books and playlists)
  // and counts its bytes; the list becomes present.
  void Add(Category category, plist_t item);
  // Starts a group of a grouped list (books by "catalog", playlists by
  // "name") and returns it for AddToGroup.
  plist_t AddGroup(Category category, const std::string& name);
  // Looks a group up by name (books), or null.
  plist_t FindGroup(Category category, const std::string& name) const;
  void AddToGroup(plist_t group, plist_t item);
  // Sets every "number" to the length of its "item" array.
  void Finish();

  // A copy of a list for a caller, or null.
  plist_t CopyList(Category category) const;
  plist_t list(Category category) const { return lists_[category]; }
  uint64_t bytes(Category category) const { return bytes_[category]; }

  void AddProblem(const std::string& text) { problems_.push_back(text); }
  const std::vector<std::string>& problems() const { return problems_; }

  DeviceFacts facts;

 private:
  plist_t lists_[kCategoryCount];
  uint64_t bytes_[kCategoryCount];
  std::vector<std::string> problems_;
};

}  // namespace korv

#endif
