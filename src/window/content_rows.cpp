#include "window/content_rows.h"

#include "common/kt_string_helper.h"
#include "common/picture_name.h"
#include "common/plist_value.h"
#include "window/picture_list_view_data.h"
#include "window/public_list_view_data.h"

namespace {

using Row = CheckListModel::Row;

Row MediaRow(CatalogType type, plist_t item, const wxString& group) {
  const uint64_t size = PlistValue::UInt(item, "size");
  Row row;
  row.bytes = size;
  row.texts = {PlistValue::String(item, "title"),
               KTStringHelper::GetTimeFromMilliseconds(PlistValue::UInt(item, "time")),
               KTStringHelper::GetCapacityFromBytes(size),
               PlistValue::String(item, "genre"),
               PlistValue::String(item, "artist"),
               PlistValue::String(item, "album")};
  row.data.reset(new PublicListViewData(static_cast<int>(type), size,
                                        PlistValue::String(item, "path"), group));
  return row;
}

// Books carry their time as ready-made text and no size.
Row BookRow(CatalogType type, plist_t item, const wxString& group) {
  Row row;
  row.texts = {PlistValue::String(item, "title"),
               PlistValue::String(item, "time"),
               wxString(),
               PlistValue::String(item, "genre"),
               PlistValue::String(item, "artist"),
               PlistValue::String(item, "album")};
  row.data.reset(
      new PublicListViewData(static_cast<int>(type), 0, PlistValue::String(item, "path"), group));
  return row;
}

// A memo's own name, or its title when it has none.
Row VoiceMemoRow(plist_t item) {
  const uint64_t size = PlistValue::UInt(item, "size");
  wxString title = PlistValue::String(item, "name");
  if (title.empty()) title = PlistValue::String(item, "title");
  Row row;
  row.bytes = size;
  row.texts = {title,
               KTStringHelper::GetTimeFromMilliseconds(PlistValue::UInt(item, "time")),
               KTStringHelper::GetCapacityFromBytes(size),
               wxString(),
               wxString(),
               wxString()};
  row.data.reset(new PublicListViewData(static_cast<int>(CatalogType::VoiceMemo), size,
                                        PlistValue::String(item, "path"), wxString()));
  return row;
}

void AppendGroup(std::vector<Row>& rows, CatalogType type, plist_t group, const char* name_key) {
  const wxString name = PlistValue::String(group, name_key);
  const bool books = type == CatalogType::Book || type == CatalogType::SubBook;
  plist_t items = PlistValue::Array(group, "item");
  for (uint32_t i = 0; i < PlistValue::Size(items); ++i) {
    plist_t item = PlistValue::At(items, i);
    rows.push_back(books ? BookRow(type, item, name) : MediaRow(type, item, name));
  }
}

}  // namespace

std::vector<Row> ContentRows::ForCategory(CatalogType type, plist_t list) {
  std::vector<Row> rows;
  switch (type) {
    case CatalogType::Book:
    case CatalogType::Playlist: {
      const char* name_key = type == CatalogType::Book ? "catalog" : "name";
      for (uint32_t i = 0; i < PlistValue::Size(list); ++i) {
        AppendGroup(rows, type, PlistValue::At(list, i), name_key);
      }
      break;
    }
    case CatalogType::SubBook:
      AppendGroup(rows, type, list, "catalog");
      break;
    case CatalogType::SubPlaylist:
      AppendGroup(rows, type, list, "name");
      break;
    default: {
      plist_t items = PlistValue::Array(list, "item");
      for (uint32_t i = 0; i < PlistValue::Size(items); ++i) {
        plist_t item = PlistValue::At(items, i);
        rows.push_back(type == CatalogType::VoiceMemo ? VoiceMemoRow(item)
                                                      : MediaRow(type, item, wxString()));
      }
    }
  }
  return rows;
}

std::vector<Row> ContentRows::ForPictures(plist_t list) {
  std::vector<Row> rows;
  plist_t items = PlistValue::Array(list, "item");
  for (uint32_t i = 0; i < PlistValue::Size(items); ++i) {
    plist_t item = PlistValue::At(items, i);
    const uint64_t size = PlistValue::UInt(item, "size");
    const wxString path = PlistValue::String(item, "path");
    Row row;
    row.bytes = size;
    row.texts = {PictureName::FromPath(path), PlistValue::String(item, "time"),
                 KTStringHelper::GetCapacityFromBytes(size)};
    row.data.reset(new PictureListViewData(size, path));
    rows.push_back(std::move(row));
  }
  return rows;
}
