#include "standin_wire.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

namespace standin {

bool ReadAll(int fd, void* data, size_t size) {
  char* at = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, at, size);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = send(fd, at, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

plist_t ParsePlist(const std::string& text) {
  plist_t node = nullptr;
  if (text.compare(0, 6, "bplist") == 0)
    plist_from_bin(text.data(), static_cast<uint32_t>(text.size()), &node);
  else
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &node);
  return node;
}

std::string PlistText(plist_t node) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(node, &xml, &length);
  std::string text(xml ? xml : "", length);
  free(xml);
  return text;
}

std::string StringItem(plist_t dict, const char* key) {
  plist_t item = dict ? plist_dict_get_item(dict, key) : nullptr;
  if (!item || plist_get_node_type(item) != PLIST_STRING) return std::string();
  char* value = nullptr;
  plist_get_string_val(item, &value);
  std::string text(value ? value : "");
  free(value);
  return text;
}

uint64_t UintItem(plist_t dict, const char* key) {
  plist_t item = dict ? plist_dict_get_item(dict, key) : nullptr;
  uint64_t value = 0;
  if (item && plist_get_node_type(item) == PLIST_UINT) plist_get_uint_val(item, &value);
  return value;
}

}  // namespace standin
