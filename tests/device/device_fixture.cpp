#include "device_fixture.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "temp_dir.h"

std::string DumpTool() { return TABFERRO_DUMP_TOOL; }

std::string Str(plist_t dict, const char* key) {
  plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
  if (!node || plist_get_node_type(node) != PLIST_STRING) return std::string();
  char* value = nullptr;
  plist_get_string_val(node, &value);
  std::string result = value ? value : "";
  free(value);
  return result;
}

uint64_t Uint(plist_t dict, const char* key) {
  plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
  if (!node || plist_get_node_type(node) != PLIST_UINT) return 0;
  uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return value;
}

bool HasKeyOfType(plist_t dict, const char* key, plist_type type) {
  plist_t node = dict ? plist_dict_get_item(dict, key) : nullptr;
  return node && plist_get_node_type(node) == type;
}

plist_t Items(plist_t list) { return list ? plist_dict_get_item(list, "item") : nullptr; }

std::vector<std::string> Strings(plist_t items, const char* key) {
  std::vector<std::string> result;
  for (uint32_t i = 0; items && i < plist_array_get_size(items); ++i)
    result.push_back(Str(plist_array_get_item(items, i), key));
  return result;
}

std::vector<uint64_t> Uints(plist_t items, const char* key) {
  std::vector<uint64_t> result;
  for (uint32_t i = 0; items && i < plist_array_get_size(items); ++i)
    result.push_back(Uint(plist_array_get_item(items, i), key));
  return result;
}

std::string Problems(korv::PodDevice* device) {
  Tree problems(device->GetProblems());
  std::string text;
  for (uint32_t i = 0; i < plist_array_get_size(problems.get()); ++i) {
    char* line = nullptr;
    plist_get_string_val(plist_array_get_item(problems.get(), i), &line);
    text += std::string(line ? line : "") + "\n";
    free(line);
  }
  return text;
}

std::vector<std::string> AlbumFields(plist_t track) {
  std::vector<std::string> fields = {Str(track, "album_artist"), Str(track, "composer")};
  for (const char* key : {"track", "track_count", "disc", "disc_count", "year", "compilation"})
    fields.push_back(std::to_string(Uint(track, key)));
  return fields;
}

std::vector<std::string> Keys(plist_t dict) {
  std::vector<std::string> keys;
  plist_dict_iter iter = nullptr;
  plist_dict_new_iter(dict, &iter);
  for (;;) {
    char* key = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, iter, &key, &value);
    if (!key) break;
    keys.push_back(key);
    free(key);
  }
  free(iter);
  std::sort(keys.begin(), keys.end());
  return keys;
}

const NamedList kAllLists[11] = {{"music", &korv::PodDevice::GetMusicList},
                                 {"movies", &korv::PodDevice::GetMovieList},
                                 {"tv shows", &korv::PodDevice::GetTVShowList},
                                 {"podcasts", &korv::PodDevice::GetPodcastList},
                                 {"audiobooks", &korv::PodDevice::GetAudiobookList},
                                 {"books", &korv::PodDevice::GetBookList},
                                 {"ringtones", &korv::PodDevice::GetRingtoneList},
                                 {"playlists", &korv::PodDevice::GetPlaylistList},
                                 {"voice memos", &korv::PodDevice::GetVoiceMemoList},
                                 {"camera roll", &korv::PodDevice::GetCameraRollList},
                                 {"photos", &korv::PodDevice::GetPhotoList}};

static std::string BigEndian(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

// A binary property list of the given objects (each already encoded, with
// references of 4 bytes), the first one at the top.
std::string BinaryPlist(const std::vector<std::string>& objects) {
  std::string out = "bplist00";
  std::string table;
  for (const std::string& object : objects) {
    table += BigEndian(out.size(), 4);
    out += object;
  }
  uint64_t table_at = out.size();
  return out + table + std::string(6, '\0') + "\x04\x04" + BigEndian(objects.size(), 8) +
         BigEndian(0, 8) + BigEndian(table_at, 8);
}

std::string Ref(uint32_t object) { return BigEndian(object, 4); }

// Arrays inside each other, depth deep, in either form.
std::string NestedXml(int depth) {
  std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
  for (int i = 0; i < depth; ++i) xml += "<array>";
  for (int i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

std::string NestedBinary(int depth) {
  std::vector<std::string> objects;
  for (int i = 1; i < depth; ++i) objects.push_back("\xA1" + Ref(static_cast<uint32_t>(i)));
  objects.push_back("\xA0");
  return BinaryPlist(objects);
}

void MakeFifo(const std::string& path) {
  unlink(path.c_str());
  EXPECT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}
