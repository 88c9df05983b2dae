#include "media_item.h"

#include "utf8_text.h"

namespace korv {

namespace {

void SetString(plist_t dict, const char* key, const std::string& value) {
  plist_dict_set_item(dict, key, plist_new_string(Utf8Text::Valid(value).c_str()));
}

void SetUint(plist_t dict, const char* key, uint64_t value) {
  plist_dict_set_item(dict, key, plist_new_uint(value));
}

}  // namespace

plist_t MediaItem::Track(const TrackFields& f) {
  plist_t item = plist_new_dict();
  SetString(item, "title", f.title);
  SetUint(item, "time", f.time_ms);
  SetUint(item, "size", f.size);
  SetString(item, "genre", f.genre);
  SetString(item, "artist", f.artist);
  SetString(item, "album", f.album);
  SetString(item, "path", f.path);
  return item;
}

plist_t MediaItem::Book(const std::string& title, const std::string& time_text,
                        const std::string& genre, const std::string& artist,
                        const std::string& album, const std::string& path) {
  plist_t item = plist_new_dict();
  SetString(item, "title", title);
  SetString(item, "time", time_text);
  SetString(item, "genre", genre);
  SetString(item, "artist", artist);
  SetString(item, "album", album);
  SetString(item, "path", path);
  return item;
}

plist_t MediaItem::VoiceMemo(const std::string& name, const std::string& title, uint64_t time_ms,
                             uint64_t size, const std::string& path) {
  plist_t item = plist_new_dict();
  SetString(item, "name", name);
  SetString(item, "title", title);
  SetUint(item, "time", time_ms);
  SetUint(item, "size", size);
  SetString(item, "path", path);
  return item;
}

plist_t MediaItem::Picture(const std::string& path, const std::string& time_text, uint64_t size) {
  plist_t item = plist_new_dict();
  SetString(item, "path", path);
  SetString(item, "time", time_text);
  SetUint(item, "size", size);
  return item;
}

uint64_t MediaItem::SizeOf(plist_t item) {
  plist_t node = plist_dict_get_item(item, "size");
  if (!node || plist_get_node_type(node) != PLIST_UINT) return 0;
  uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return value;
}

}  // namespace korv
