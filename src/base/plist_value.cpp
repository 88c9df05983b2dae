#include "base/plist_value.h"

#include <cstdlib>

namespace {

plist_t Item(plist_t dict, const char* key) {
  if (!dict || plist_get_node_type(dict) != PLIST_DICT) return nullptr;
  return plist_dict_get_item(dict, key);
}

// Read in place: a category of twenty thousand songs reads seven strings
// for each.
const char* StringIn(plist_t dict, const char* key, size_t* length) {
  plist_t node = Item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return nullptr;
  uint64_t size = 0;
  const char* text = plist_get_string_ptr(node, &size);
  *length = static_cast<size_t>(size);
  return text;
}

}  // namespace

wxString PlistValue::String(plist_t dict, const char* key) {
  size_t length = 0;
  const char* text = StringIn(dict, key, &length);
  return text ? wxString::FromUTF8(text, length) : wxString();
}

std::string PlistValue::Utf8(plist_t dict, const char* key) {
  size_t length = 0;
  const char* text = StringIn(dict, key, &length);
  return text ? std::string(text, length) : std::string();
}

bool PlistValue::Has(plist_t dict, const char* key) { return Item(dict, key) != nullptr; }

uint64_t PlistValue::UInt(plist_t dict, const char* key) {
  plist_t node = Item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_UINT) return 0;
  uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return value;
}

plist_t PlistValue::Array(plist_t dict, const char* key) {
  plist_t node = Item(dict, key);
  return node && plist_get_node_type(node) == PLIST_ARRAY ? node : nullptr;
}

uint32_t PlistValue::Size(plist_t array) {
  return array && plist_get_node_type(array) == PLIST_ARRAY ? plist_array_get_size(array) : 0;
}

plist_t PlistValue::At(plist_t array, uint32_t index) {
  return index < Size(array) ? plist_array_get_item(array, index) : nullptr;
}
