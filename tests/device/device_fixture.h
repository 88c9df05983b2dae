// Device folders written by tabferro-fixture, the library's configuration
// file, and short ways to read the library's trees in tests.
#ifndef TABFERRO_TESTS_DEVICE_FIXTURE_H
#define TABFERRO_TESTS_DEVICE_FIXTURE_H

#include <korv_device/korv_device.h>
#include <plist/plist.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "fixture_tool.h"
#include "isolated_user.h"
#include "open_device.h"
#include "tree.h"

// The path of tabferro-dump.
std::string DumpTool();

// Plist reading for assertions. Missing keys give "", 0 or null.
std::string Str(plist_t dict, const char* key);
uint64_t Uint(plist_t dict, const char* key);
bool HasKeyOfType(plist_t dict, const char* key, plist_type type);
// The "item" array of a flat list or group.
plist_t Items(plist_t list);
std::vector<std::string> Strings(plist_t items, const char* key);
std::vector<uint64_t> Uints(plist_t items, const char* key);
// The problems as one text, for "contains" checks.
std::string Problems(korv::PodDevice* device);
// Every key of a dictionary, sorted.
std::vector<std::string> Keys(plist_t dict);
// A track's album fields as texts, in the order album artist, composer,
// track, track count, disc, disc count, year, compilation.
std::vector<std::string> AlbumFields(plist_t track);

// Hostile property lists. A binary one of the given objects (each already
// encoded, referring to others with Ref), the first one at the top.
std::string BinaryPlist(const std::vector<std::string>& objects);
std::string Ref(uint32_t object);
// Arrays inside each other, depth deep, in either form.
std::string NestedXml(int depth);
std::string NestedBinary(int depth);
// A FIFO in place of a file: opening it for reading would wait for good.
void MakeFifo(const std::string& path);

// One of a device's list calls, and all eleven in category order.
using ListCall = plist_t (korv::PodDevice::*)(unsigned, unsigned);
struct NamedList {
  const char* name;
  ListCall call;
};
extern const NamedList kAllLists[11];

#endif
