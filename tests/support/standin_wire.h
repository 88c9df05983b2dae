// Reading and writing the stand-in device's sockets: whole buffers, and
// property lists as XML.
#ifndef TABFERRO_TESTS_STANDIN_WIRE_H
#define TABFERRO_TESTS_STANDIN_WIRE_H

#include <plist/plist.h>

#include <string>

namespace standin {

bool ReadAll(int fd, void* data, size_t size);
// Never raises SIGPIPE: a client that hung up only ends its session.
bool WriteAll(int fd, const void* data, size_t size);

// Null when the text is no property list.
plist_t ParsePlist(const std::string& text);
std::string PlistText(plist_t node);
std::string StringItem(plist_t dict, const char* key);
uint64_t UintItem(plist_t dict, const char* key);

}  // namespace standin

#endif
