// Reading property lists that come from a device: any shape may arrive, so
// every accessor checks the node type and answers a default otherwise.
#ifndef KORV_DEVICE_PLIST_READER_H
#define KORV_DEVICE_PLIST_READER_H

#include <plist/plist.h>
#include <stdint.h>

#include <string>

namespace korv {

class FileAccess;

class PlistReader {
 public:
  // Parses an XML or binary plist file of the device; null when it is
  // missing, not a plist or one libplist cannot safely take (SafePlist).
  // The caller frees the result.
  static plist_t Load(FileAccess& files, const std::string& path);
  // The string item of a dictionary (made valid UTF-8), or "" (also for a
  // string with a NUL inside).
  static std::string String(plist_t dict, const char* key);
  // The integer (or real) item of a dictionary, or 0.
  static uint64_t Uint(plist_t dict, const char* key);
  static bool IsDict(plist_t node) { return node && plist_get_node_type(node) == PLIST_DICT; }
  static bool IsArray(plist_t node) { return node && plist_get_node_type(node) == PLIST_ARRAY; }
};

}  // namespace korv

#endif
