// Property lists from outside (a device, a file the user can edit) read
// without handing libplist what it cannot take: a document nested so deep
// that its recursive parser runs out of stack, a binary one whose shared
// objects multiply into millions of nodes, or a string with a NUL inside
// (libplist stops the program on one).
#ifndef KORV_DEVICE_SAFE_PLIST_H
#define KORV_DEVICE_SAFE_PLIST_H

#include <plist/plist.h>
#include <stddef.h>

#include <string>

namespace korv {

class SafePlist {
 public:
  // Arrays and dictionaries inside each other; real ones use fewer than 10.
  static const int kMaxDepth = 32;

  // An XML or binary property list; null when data is not one, or is one
  // that nests deeper than kMaxDepth or would give too many nodes. The
  // caller frees the result.
  static plist_t Parse(const char* data, size_t size);
  // The text of a string node; false when node is not a string or the
  // string holds a NUL.
  static bool StringValue(plist_t node, std::string* value);
};

}  // namespace korv

#endif
