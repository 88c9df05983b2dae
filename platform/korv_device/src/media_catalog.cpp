#include "media_catalog.h"

#include <korv_device/plist_keys.h>

#include "utf8_text.h"

namespace korv {

namespace {

plist_t ItemArray(Category category, const std::vector<MediaItem>& items) {
  plist_t array = plist_new_array();
  for (const MediaItem& item : items) plist_array_append_item(array, item.ToPlist(category));
  return array;
}

}  // namespace

MediaCatalog::MediaCatalog() {
  for (int i = 0; i < kCategoryCount; ++i) {
    present_[i] = false;
    handed_over_[i] = false;
    bytes_[i] = 0;
  }
}

void MediaCatalog::Add(Category category, MediaItem item) {
  present_[category] = true;
  bytes_[category] += item.size + item.companion_size;
  items_[category].push_back(std::move(item));
}

size_t MediaCatalog::AddGroup(Category category, const std::string& name) {
  present_[category] = true;
  groups_[category].push_back(Group{Utf8Text::Valid(name), {}});
  return groups_[category].size() - 1;
}

long MediaCatalog::FindGroup(Category category, const std::string& name) const {
  std::string wanted = Utf8Text::Valid(name);
  const std::vector<Group>& groups = groups_[category];
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].name == wanted) return static_cast<long>(i);
  return -1;
}

void MediaCatalog::AddToGroup(Category category, size_t group, MediaItem item) {
  groups_[category][group].items.push_back(std::move(item));
}

void MediaCatalog::TakeList(MediaCatalog& other, Category category) {
  if (!other.present_[category]) return;
  present_[category] = true;
  bytes_[category] += other.bytes_[category];
  if (items_[category].empty()) {
    items_[category] = std::move(other.items_[category]);
  } else {
    for (MediaItem& item : other.items_[category]) items_[category].push_back(std::move(item));
  }
  other.items_[category].clear();
  other.present_[category] = false;
  other.bytes_[category] = 0;
}

plist_t MediaCatalog::HandOverList(Category category) {
  if (!present_[category]) return nullptr;
  handed_over_[category] = true;
  plist_t list;
  if (category == kBook || category == kPlaylist) {
    list = plist_new_array();
    for (const Group& group : groups_[category]) {
      plist_t dict = plist_new_dict();
      plist_dict_set_item(dict, key::kNumber, plist_new_uint(group.items.size()));
      plist_dict_set_item(dict, category == kBook ? key::kCatalog : key::kPlaylist,
                          plist_new_string(group.name.c_str()));
      plist_dict_set_item(dict, key::kItems, ItemArray(category, group.items));
      plist_array_append_item(list, dict);
    }
    std::vector<Group>().swap(groups_[category]);
  } else {
    list = plist_new_dict();
    plist_dict_set_item(list, key::kNumber, plist_new_uint(items_[category].size()));
    plist_dict_set_item(list, key::kItems, ItemArray(category, items_[category]));
    std::vector<MediaItem>().swap(items_[category]);
  }
  return list;
}

}  // namespace korv
