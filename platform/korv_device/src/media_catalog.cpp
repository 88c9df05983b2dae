#include "media_catalog.h"

#include <korv_device/plist_keys.h>

#include <algorithm>
#include <thread>

#include "parallel_for.h"
#include "utf8_text.h"

namespace korv {

namespace {

// Tens of thousands of songs make millions of small allocations: the
// trees are built on every core, in pieces, and joined in order.
plist_t ItemArray(Category category, const std::vector<MediaItem>& items) {
  constexpr size_t kPiece = 2048;
  std::vector<plist_t> trees(items.size());
  const size_t pieces = (items.size() + kPiece - 1) / kPiece;
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  ParallelFor(pieces, cores, [&](size_t piece) {
    const size_t end = std::min(items.size(), (piece + 1) * kPiece);
    for (size_t i = piece * kPiece; i < end; ++i) trees[i] = items[i].ToPlist(category);
  });
  plist_t array = plist_new_array();
  for (plist_t tree : trees) plist_array_append_item(array, tree);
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

void MediaCatalog::PrepareTrees(std::initializer_list<Category> categories) {
  for (Category category : categories) {
    if (category == kBook || category == kPlaylist || prepared_[category]) continue;
    if (present_[category]) prepared_[category].reset(ItemArray(category, items_[category]));
  }
}

void MediaCatalog::DropPrepared(Category category) { prepared_[category].reset(); }

void MediaCatalog::Add(Category category, MediaItem item) {
  DropPrepared(category);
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
  DropPrepared(category);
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
    plist_t items =
        prepared_[category] ? prepared_[category].release() : ItemArray(category, items_[category]);
    plist_dict_set_item(list, key::kItems, items);
    std::vector<MediaItem>().swap(items_[category]);
  }
  return list;
}

}  // namespace korv
