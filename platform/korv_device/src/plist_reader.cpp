#include "plist_reader.h"

#include <korv_device/safe_plist.h>

#include "file_access.h"
#include "utf8_text.h"

namespace korv {

namespace {

// Device plists are small; a larger file is not one of them.
constexpr uint64_t kMaxPlist = 32 * 1024 * 1024;

}  // namespace

plist_t PlistReader::Load(FileAccess& files, const std::string& path) {
  std::string data;
  if (!files.ReadFile(path, kMaxPlist, &data) || data.empty()) return nullptr;
  return SafePlist::Parse(data.data(), data.size());
}

std::string PlistReader::String(plist_t dict, const char* key) {
  if (!IsDict(dict)) return std::string();
  std::string value;
  if (!SafePlist::StringValue(plist_dict_get_item(dict, key), &value)) return std::string();
  return Utf8Text::Valid(value.data(), value.size());
}

uint64_t PlistReader::Uint(plist_t dict, const char* key) {
  if (!IsDict(dict)) return 0;
  plist_t node = plist_dict_get_item(dict, key);
  if (!node) return 0;
  if (plist_get_node_type(node) == PLIST_UINT) {
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return value;
  }
  if (plist_get_node_type(node) == PLIST_REAL) {
    double value = 0;
    plist_get_real_val(node, &value);
    return value > 0 && value < 1e18 ? static_cast<uint64_t>(value) : 0;
  }
  return 0;
}

}  // namespace korv
