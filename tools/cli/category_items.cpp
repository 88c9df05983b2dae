#include "category_items.h"

#include "common/kt_string_helper.h"
#include "common/picture_name.h"
#include "common/plist_value.h"

ListedItem CategoryItems::Media(plist_t item) {
  ListedItem row;
  row.title = PlistValue::String(item, "title");
  row.has_duration = true;
  row.milliseconds = PlistValue::UInt(item, "time");
  row.time = KTStringHelper::GetTimeFromMilliseconds(row.milliseconds);
  row.has_size = true;
  row.size = PlistValue::UInt(item, "size");
  row.genre = PlistValue::String(item, "genre");
  row.artist = PlistValue::String(item, "artist");
  row.album = PlistValue::String(item, "album");
  row.path = PlistValue::String(item, "path");
  return row;
}

// A book's time is ready-made text, and it has no size.
ListedItem CategoryItems::Book(plist_t item) {
  ListedItem row;
  row.title = PlistValue::String(item, "title");
  row.time = PlistValue::String(item, "time");
  row.genre = PlistValue::String(item, "genre");
  row.artist = PlistValue::String(item, "artist");
  row.album = PlistValue::String(item, "album");
  row.path = PlistValue::String(item, "path");
  return row;
}

// A memo shows its own name, or its title when it has none.
ListedItem CategoryItems::VoiceMemo(plist_t item) {
  ListedItem row = Media(item);
  const wxString name = PlistValue::String(item, "name");
  if (!name.empty()) row.title = name;
  return row;
}

ListedItem CategoryItems::Picture(plist_t item) {
  ListedItem row;
  row.path = PlistValue::String(item, "path");
  row.title = PictureName::FromPath(row.path);
  row.time = PlistValue::String(item, "time");
  row.has_size = true;
  row.size = PlistValue::UInt(item, "size");
  return row;
}

std::vector<ListedItem> CategoryItems::From(const CategorySelection& selection) {
  std::vector<ListedItem> rows;
  const CatalogInfo& category = selection.category();
  const CatalogType type = category.type;
  auto append_items = [&](plist_t list, const wxString& group) {
    plist_t items = PlistValue::Array(list, "item");
    for (uint32_t i = 0; i < PlistValue::Size(items); ++i) {
      plist_t item = PlistValue::At(items, i);
      ListedItem row = type == CatalogType::Book        ? Book(item)
                       : type == CatalogType::VoiceMemo ? VoiceMemo(item)
                       : CatalogTable::IsPicture(type)  ? Picture(item)
                                                        : Media(item);
      row.group = group;
      rows.push_back(row);
    }
  };
  for (plist_t node : selection.nodes()) {
    if (!selection.grouped()) {
      append_items(node, wxString());
    } else if (selection.type() == category.type) {
      // The whole category: an array of groups.
      for (uint32_t i = 0; i < PlistValue::Size(node); ++i) {
        plist_t group = PlistValue::At(node, i);
        append_items(group, PlistValue::String(group, category.group_key));
      }
    } else {
      append_items(node, PlistValue::String(node, category.group_key));
    }
  }
  return rows;
}
