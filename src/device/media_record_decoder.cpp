#include "device/media_record_decoder.h"

#include "common/kt_string_helper.h"
#include "common/picture_name.h"
#include "common/plist_value.h"
#include "device/catalog_table.h"

MediaRecord MediaRecordDecoder::DecodeItem(CatalogType type, plist_t item) {
  MediaRecord record;
  record.kind = type;
  record.path = PlistValue::String(item, "path");
  if (CatalogTable::IsPicture(type)) {
    record.title = PictureName::FromPath(record.path);
    record.time = PlistValue::String(item, "time");
    record.has_size = true;
    record.size = PlistValue::UInt(item, "size");
    record.milliseconds = PlistValue::UInt(item, "duration");
    record.has_duration = record.milliseconds != 0;
    record.companion_path = PlistValue::String(item, "companion");
    if (record.IsLivePhoto()) {
      record.companion_size = PlistValue::UInt(item, "companion_size");
      record.size += record.companion_size;
    }
    return record;
  }
  record.title = PlistValue::String(item, "title");
  if (type == CatalogType::Book || type == CatalogType::SubBook) {
    // A book's time is ready-made text, and it has no size.
    record.time = PlistValue::String(item, "time");
  } else {
    record.has_duration = true;
    record.milliseconds = PlistValue::UInt(item, "time");
    record.time = KTStringHelper::GetTimeFromMilliseconds(record.milliseconds);
    record.has_size = true;
    record.size = PlistValue::UInt(item, "size");
  }
  if (type == CatalogType::VoiceMemo) {
    // A memo goes by the name its owner gave it; its title is the fallback.
    const wxString name = PlistValue::String(item, "name");
    if (!name.empty()) record.title = name;
    return record;
  }
  record.genre = PlistValue::String(item, "genre");
  record.artist = PlistValue::String(item, "artist");
  record.album = PlistValue::String(item, "album");
  return record;
}

void MediaRecordDecoder::EachItem(CatalogType type, plist_t list, const wxString& group,
                                  const std::function<void(MediaRecord&&)>& take) {
  plist_t items = PlistValue::Array(list, "item");
  const uint32_t count = PlistValue::Size(items);
  for (uint32_t i = 0; i < count; ++i) {
    MediaRecord record = DecodeItem(type, PlistValue::At(items, i));
    record.group = group;
    take(std::move(record));
  }
}

void MediaRecordDecoder::ForEach(CatalogType type, plist_t node,
                                 const std::function<void(MediaRecord&&)>& take) {
  const CatalogInfo* category = CatalogTable::Find(type);
  if (!node || !category) return;
  if (!category->group_key) {
    EachItem(type, node, wxString(), take);
  } else if (type == category->type) {
    // The whole category: an array of catalogs or playlists.
    for (uint32_t i = 0; i < PlistValue::Size(node); ++i) {
      plist_t group = PlistValue::At(node, i);
      EachItem(type, group, PlistValue::String(group, category->group_key), take);
    }
  } else {
    EachItem(type, node, PlistValue::String(node, category->group_key), take);
  }
}

std::vector<MediaRecord> MediaRecordDecoder::Decode(CatalogType type, plist_t node) {
  std::vector<MediaRecord> records;
  ForEach(type, node, [&records](MediaRecord&& record) { records.push_back(std::move(record)); });
  return records;
}
