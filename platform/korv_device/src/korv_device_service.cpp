#include "korv_device_service.h"

#include <glib.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device_config.h"
#include "folder_file_access.h"
#include "layout_probe.h"
#include "media_device.h"
#include "simulated_device.h"

namespace korv {

namespace {

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return std::string();
  std::string result = real;
  free(real);
  return result;
}

void AddEntry(plist_t list, const char* type, const std::string& value, const std::string& name) {
  plist_t entry = plist_new_dict();
  plist_dict_set_item(entry, "type", plist_new_string(type));
  plist_dict_set_item(entry, "value", plist_new_string(value.c_str()));
  if (!name.empty()) plist_dict_set_item(entry, "name", plist_new_string(name.c_str()));
  plist_array_append_item(list, entry);
}

// The folders a desktop mounts removable media in, and the one level below.
std::vector<std::string> MountedFolders() {
  std::string user = g_get_user_name();
  std::vector<std::string> folders;
  for (const std::string& root : {"/media/" + user, "/run/media/" + user, std::string("/media"),
                                  std::string("/mnt")}) {
    folders.push_back(root);
    GDir* dir = g_dir_open(root.c_str(), 0, nullptr);
    if (!dir) continue;
    std::vector<std::string> names;
    while (const gchar* name = g_dir_read_name(dir)) names.push_back(name);
    g_dir_close(dir);
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) folders.push_back(root + "/" + name);
  }
  return folders;
}

}  // namespace

plist_t KorvDeviceService::GetDeviceList() {
  DeviceConfig config;
  config.Load();
  plist_t list = plist_new_array();
  std::set<std::string> seen;
  auto add_folder = [&](const std::string& folder) {
    std::string real = RealPath(folder);
    if (real.empty() || seen.count(real)) return;
    if (LayoutProbe::DetectFolder(folder) == Layout::kNone) return;
    seen.insert(real);
    AddEntry(list, "path", folder, std::string());
  };
  for (const std::string& folder : config.folders()) add_folder(folder);
  if (config.scan_mounts())
    for (const std::string& folder : MountedFolders()) add_folder(folder);
  for (const SimulatedDeviceConfig& device : config.simulated())
    AddEntry(list, "simulated", device.id, device.name);
  return list;
}

PodDevice* KorvDeviceService::CreateDevice(const char* value, const char* type) {
  std::string kind = type ? type : "";
  std::string id = value ? value : "";
  if (kind == "path") {
    std::unique_ptr<FolderFileAccess> files(new FolderFileAccess(id));
    std::string problem = files->ok() ? std::string() : id + ": no such folder";
    return new MediaDevice(std::move(files), problem);
  }
  DeviceConfig config;
  config.Load();
  const SimulatedDeviceConfig* simulated = kind == "simulated" ? config.FindSimulated(id) : nullptr;
  if (simulated) return new SimulatedDevice(*simulated);
  // Gone since it was listed (answers "no device"), or of a kind this
  // library cannot open (answers "failed").
  SimulatedDeviceConfig missing;
  missing.id = id;
  missing.init_result = kind == "simulated" ? kInitNoDevice : kInitFailed;
  return new SimulatedDevice(missing);
}

void KorvDeviceService::FreeDevice(PodDevice* device) { delete device; }

}  // namespace korv
