#include "media/media_record_decoder.h"

#include <korv_device/plist_keys.h>

#include "base/kt_string_helper.h"
#include "base/plist_value.h"
#include "media/catalog_table.h"
#include "media/picture_name.h"

namespace {

uint32_t AlbumNumber(plist_t item, const char* key) {
  const uint64_t value = PlistValue::UInt(item, key);
  return value <= UINT32_MAX ? static_cast<uint32_t>(value) : 0;
}

}  // namespace

MediaRecord MediaRecordDecoder::DecodeItem(CatalogType type, plist_t item) {
  MediaRecord record;
  record.kind = type;
  record.path = PlistValue::Utf8(item, korv::key::kPath);
  if (CatalogTable::IsPicture(type)) {
    record.title = PictureName::FromPath(wxString::FromUTF8(record.path)).utf8_string();
    record.time = PlistValue::Utf8(item, korv::key::kTime);
    const uint64_t taken = PlistValue::UInt(item, korv::key::kTaken);
    record.taken = taken <= INT64_MAX ? static_cast<int64_t>(taken) : 0;
    record.has_size = true;
    record.size = PlistValue::UInt(item, korv::key::kSize);
    record.milliseconds = PlistValue::UInt(item, korv::key::kDuration);
    record.has_duration = record.milliseconds != 0;
    record.companion_path = PlistValue::Utf8(item, korv::key::kCompanion);
    if (record.IsLivePhoto()) {
      record.companion_size = PlistValue::UInt(item, korv::key::kCompanionSize);
      record.size += record.companion_size;
    }
    return record;
  }
  record.title = PlistValue::Utf8(item, korv::key::kTitle);
  if (type == CatalogType::Book || type == CatalogType::SubBook) {
    // A book's time is ready-made text, and it has no size.
    record.time = PlistValue::Utf8(item, korv::key::kTime);
  } else {
    record.has_duration = true;
    record.milliseconds = PlistValue::UInt(item, korv::key::kTime);
    record.time = KTStringHelper::TimeText(record.milliseconds);
    record.has_size = true;
    record.size = PlistValue::UInt(item, korv::key::kSize);
  }
  if (type == CatalogType::VoiceMemo) {
    // A memo goes by the name its owner gave it; its title is the fallback.
    std::string name = PlistValue::Utf8(item, korv::key::kMemoName);
    if (!name.empty()) record.title = std::move(name);
    return record;
  }
  record.genre = PlistValue::Utf8(item, korv::key::kGenre);
  record.artist = PlistValue::Utf8(item, korv::key::kArtist);
  record.album = PlistValue::Utf8(item, korv::key::kAlbum);
  if (type == CatalogType::Book || type == CatalogType::SubBook) return record;
  record.album_artist = PlistValue::Utf8(item, korv::key::kAlbumArtist);
  record.composer = PlistValue::Utf8(item, korv::key::kComposer);
  record.numbers.track_number = AlbumNumber(item, korv::key::kTrackNumber);
  record.numbers.track_count = AlbumNumber(item, korv::key::kTrackCount);
  record.numbers.disc_number = AlbumNumber(item, korv::key::kDiscNumber);
  record.numbers.disc_count = AlbumNumber(item, korv::key::kDiscCount);
  record.numbers.year = AlbumNumber(item, korv::key::kYear);
  record.numbers.compilation = PlistValue::UInt(item, korv::key::kCompilation) != 0;
  record.video = PlistValue::UInt(item, korv::key::kPlaylistVideo) != 0;
  return record;
}

void MediaRecordDecoder::EachItem(CatalogType type, plist_t list, const std::string& group,
                                  const std::function<void(MediaRecord&&)>& take) {
  plist_t items = PlistValue::Array(list, korv::key::kItems);
  const uint32_t count = PlistValue::Size(items);
  for (uint32_t i = 0; i < count; ++i) {
    MediaRecord record = DecodeItem(type, PlistValue::At(items, i));
    record.group = group;
    take(std::move(record));
  }
}

void MediaRecordDecoder::EachList(CatalogType type, plist_t node,
                                  const std::function<void(plist_t list, plist_t group)>& visit) {
  const CatalogInfo* category = CatalogTable::Find(type);
  if (!node || !category) return;
  if (!category->group_key) {
    visit(node, nullptr);
  } else if (type == category->type) {
    // The whole category: an array of catalogs or playlists.
    for (uint32_t i = 0; i < PlistValue::Size(node); ++i) {
      plist_t group = PlistValue::At(node, i);
      visit(group, group);
    }
  } else {
    visit(node, node);
  }
}

void MediaRecordDecoder::ForEach(CatalogType type, plist_t node,
                                 const std::function<void(MediaRecord&&)>& take) {
  EachList(type, node, [type, &take](plist_t list, plist_t group) {
    const std::string name =
        group ? PlistValue::Utf8(group, CatalogTable::Find(type)->group_key) : std::string();
    EachItem(type, list, name, take);
  });
}

size_t MediaRecordDecoder::Count(CatalogType type, plist_t node) {
  size_t count = 0;
  EachList(type, node, [&count](plist_t list, plist_t) {
    count += PlistValue::Size(PlistValue::Array(list, korv::key::kItems));
  });
  return count;
}

std::vector<MediaRecord> MediaRecordDecoder::Decode(CatalogType type, plist_t node) {
  std::vector<MediaRecord> records;
  records.reserve(Count(type, node));
  ForEach(type, node, [&records](MediaRecord&& record) { records.push_back(std::move(record)); });
  return records;
}
