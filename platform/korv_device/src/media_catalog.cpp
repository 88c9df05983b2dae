#include "media_catalog.h"

#include "media_item.h"
#include "utf8_text.h"

namespace korv {

namespace {

bool IsGrouped(Category category) { return category == kBook || category == kPlaylist; }

const char* GroupKey(Category category) { return category == kBook ? "catalog" : "name"; }

void SetNumber(plist_t dict) {
  plist_t items = plist_dict_get_item(dict, "item");
  plist_dict_set_item(dict, "number", plist_new_uint(plist_array_get_size(items)));
}

}  // namespace

MediaCatalog::MediaCatalog() {
  for (int i = 0; i < kCategoryCount; ++i) {
    lists_[i] = nullptr;
    bytes_[i] = 0;
  }
}

MediaCatalog::~MediaCatalog() {
  for (plist_t list : lists_)
    if (list) plist_free(list);
}

void MediaCatalog::Present(Category category) {
  if (lists_[category]) return;
  if (IsGrouped(category)) {
    lists_[category] = plist_new_array();
  } else {
    lists_[category] = plist_new_dict();
    plist_dict_set_item(lists_[category], "number", plist_new_uint(0));
    plist_dict_set_item(lists_[category], "item", plist_new_array());
  }
}

void MediaCatalog::Add(Category category, plist_t item) {
  Present(category);
  bytes_[category] += MediaItem::SizeOf(item);
  plist_array_append_item(plist_dict_get_item(lists_[category], "item"), item);
}

plist_t MediaCatalog::AddGroup(Category category, const std::string& name) {
  Present(category);
  plist_t group = plist_new_dict();
  plist_dict_set_item(group, "number", plist_new_uint(0));
  plist_dict_set_item(group, GroupKey(category), plist_new_string(Utf8Text::Valid(name).c_str()));
  plist_dict_set_item(group, "item", plist_new_array());
  plist_array_append_item(lists_[category], group);
  return group;
}

plist_t MediaCatalog::FindGroup(Category category, const std::string& name) const {
  if (!lists_[category]) return nullptr;
  std::string wanted = Utf8Text::Valid(name);
  uint32_t count = plist_array_get_size(lists_[category]);
  for (uint32_t i = 0; i < count; ++i) {
    plist_t group = plist_array_get_item(lists_[category], i);
    char* value = nullptr;
    plist_get_string_val(plist_dict_get_item(group, GroupKey(category)), &value);
    bool same = value && wanted == value;
    free(value);
    if (same) return group;
  }
  return nullptr;
}

void MediaCatalog::AddToGroup(plist_t group, plist_t item) {
  plist_array_append_item(plist_dict_get_item(group, "item"), item);
}

void MediaCatalog::Finish() {
  for (int i = 0; i < kCategoryCount; ++i) {
    if (!lists_[i]) continue;
    if (IsGrouped(static_cast<Category>(i))) {
      uint32_t count = plist_array_get_size(lists_[i]);
      for (uint32_t g = 0; g < count; ++g) SetNumber(plist_array_get_item(lists_[i], g));
    } else {
      SetNumber(lists_[i]);
    }
  }
}

plist_t MediaCatalog::CopyList(Category category) const {
  return lists_[category] ? plist_copy(lists_[category]) : nullptr;
}

}  // namespace korv
