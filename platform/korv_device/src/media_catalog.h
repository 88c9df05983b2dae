// Everything a reader found on one device: the eleven lists (absent when
// the device has no such category), the facts for the information
// dictionary, and what could not be read. The lists are kept as plain items
// and turned into trees only when a caller asks for one, once.
#ifndef KORV_DEVICE_MEDIA_CATALOG_H
#define KORV_DEVICE_MEDIA_CATALOG_H

#include <korv_device/plist_owner.h>
#include <plist/plist.h>
#include <stdint.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "category.h"
#include "media_item.h"

namespace korv {

// A picture listed without its capture date, to be read later.
struct UndatedPicture {
  Category category;
  std::string path;  // on the device, unescaped
  uint64_t size = 0;
  int64_t mtime = 0;
};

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
  MediaCatalog(const MediaCatalog&) = delete;
  MediaCatalog& operator=(const MediaCatalog&) = delete;

  // Marks a category as present on the device (empty until items are added).
  void Present(Category category) { present_[category] = true; }
  bool Has(Category category) const { return present_[category]; }
  // Appends an item to a flat list (every category but books and
  // playlists) and counts its bytes; the list becomes present.
  void Add(Category category, MediaItem item);
  // Makes room for count more items of a category.
  void Reserve(Category category, size_t count) {
    items_[category].reserve(items_[category].size() + count);
  }
  const std::vector<MediaItem>& items(Category category) const { return items_[category]; }
  // Groups of the grouped lists: books by "catalog", playlists by "name".
  // Returns the new group's index.
  size_t AddGroup(Category category, const std::string& name);
  // The index of a group, or -1.
  long FindGroup(Category category, const std::string& name) const;
  void AddToGroup(Category category, size_t group, MediaItem item);

  // Moves a flat list that another catalog read (on another thread).
  void TakeList(MediaCatalog& other, Category category);

  // A new tree of a list for a caller, or null when the category is absent.
  // The catalog keeps no copy of what it hands over: with a large library
  // the items would sit in memory twice. Its counts, facts and problems stay.
  plist_t HandOverList(Category category);
  // Builds the trees of flat lists that are complete now, for HandOverList
  // to pass on: a reader does it while it still waits for the device.
  void PrepareTrees(std::initializer_list<Category> categories);
  bool HandedOver(Category category) const { return handed_over_[category]; }
  uint64_t bytes(Category category) const { return bytes_[category]; }

  void AddProblem(const std::string& text) { problems_.push_back(text); }
  const std::vector<std::string>& problems() const { return problems_; }

  DeviceFacts facts;
  // The pictures listed without their dates, in list order.
  std::vector<UndatedPicture> undated;

 private:
  struct Group {
    std::string name;
    std::vector<MediaItem> items;
  };

  // A list that grows after its tree was built gets a new tree when handed over.
  void DropPrepared(Category category);

  bool present_[kCategoryCount];
  bool handed_over_[kCategoryCount];
  uint64_t bytes_[kCategoryCount];
  std::vector<MediaItem> items_[kCategoryCount];
  std::vector<Group> groups_[kCategoryCount];
  PlistOwner prepared_[kCategoryCount];  // item arrays built ahead, or null
  std::vector<std::string> problems_;
};

}  // namespace korv

#endif
