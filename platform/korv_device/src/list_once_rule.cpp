#include "list_once_rule.h"

#include <set>

namespace korv {

namespace {

const char kGvfsAfc[] = "afc:host=";

bool OnUsb(const DeviceEntry& entry) { return entry.type == "usb" || entry.type == "network"; }

}  // namespace

std::string ListOnceRule::GvfsUdid(const std::string& folder) {
  // The mount's own folder is a segment of the path; the device's files
  // may be deeper below it.
  size_t start = 0;
  while (start < folder.size()) {
    size_t end = folder.find('/', start);
    if (end == std::string::npos) end = folder.size();
    std::string segment = folder.substr(start, end - start);
    if (segment.compare(0, sizeof kGvfsAfc - 1, kGvfsAfc) == 0) {
      std::string udid = segment.substr(sizeof kGvfsAfc - 1);
      return udid.substr(0, udid.find(','));
    }
    start = end + 1;
  }
  return std::string();
}

void ListOnceRule::Apply(std::vector<DeviceEntry>* entries) {
  std::set<std::string> on_usb;
  for (const DeviceEntry& entry : *entries)
    if (entry.type == "usb") on_usb.insert(entry.value);
  std::set<std::string> udids = on_usb;
  for (const DeviceEntry& entry : *entries)
    if (entry.type == "network") udids.insert(entry.value);

  std::vector<DeviceEntry> kept;
  std::set<std::string> listed;
  for (const DeviceEntry& entry : *entries) {
    if (OnUsb(entry)) {
      if (entry.type == "network" && on_usb.count(entry.value)) continue;
      if (!listed.insert(entry.value).second) continue;
    } else if (entry.type == "path") {
      std::string udid = GvfsUdid(entry.value);
      if (udid.empty()) udid = GvfsUdid(entry.real_path);
      if (!udid.empty() && udids.count(udid)) continue;
      if (entry.file_system == "fuse.ifuse" && !udids.empty()) continue;
    }
    kept.push_back(entry);
  }
  entries->swap(kept);
}

}  // namespace korv
