#include "korv_device_service.h"

#include <glib.h>
#include <korv_device/device_folders.h>
#include <korv_device/mount_table.h>
#include <korv_device/plist_keys.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device_config.h"
#include "folder_file_access.h"
#include "layout_probe.h"
#include "list_once_rule.h"
#include "media_device.h"
#include "simulated_device.h"
#include "usb_connection.h"
#include "usb_device.h"

namespace korv {

namespace {

void AddEntry(plist_t list, const DeviceEntry& entry) {
  plist_t dict = plist_new_dict();
  plist_dict_set_item(dict, key::kEntryType, plist_new_string(entry.type.c_str()));
  plist_dict_set_item(dict, key::kEntryValue, plist_new_string(entry.value.c_str()));
  if (!entry.name.empty())
    plist_dict_set_item(dict, key::kEntryName, plist_new_string(entry.name.c_str()));
  plist_array_append_item(list, dict);
}

// The folders a desktop mounts removable media in, and the one level below.
std::vector<std::string> MountedFolders() {
  std::string user = g_get_user_name();
  std::vector<std::string> folders;
  for (const std::string& root :
       {"/media/" + user, "/run/media/" + user, std::string("/media"), std::string("/mnt")}) {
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
  std::vector<DeviceEntry> entries;
  std::set<std::string> seen;
  MountTable mounts;
  mounts.Load();
  auto add_folder = [&](const std::string& folder) {
    std::string real = DeviceFolders::RealPath(folder);
    if (real.empty() || seen.count(real)) return;
    if (LayoutProbe::DetectFolder(folder) == Layout::kNone) return;
    seen.insert(real);
    DeviceEntry entry;
    entry.type = entry_type::kPath;
    entry.value = folder;
    entry.real_path = real;
    entry.file_system = mounts.FileSystemOf(real);
    entries.push_back(entry);
  };
  for (const std::string& folder : config.folders()) add_folder(folder);
  for (const std::string& folder : DeviceFolders::ForThisRun()) add_folder(folder);
  if (config.scan_mounts())
    for (const std::string& folder : MountedFolders()) add_folder(folder);
  if (config.usb())
    for (const DeviceEntry& entry : UsbConnection::List()) entries.push_back(entry);
  ListOnceRule::Apply(&entries);
  for (const SimulatedDeviceConfig& device : config.simulated())
    entries.push_back(DeviceEntry{entry_type::kSimulated, device.id, device.name, "", ""});

  plist_t list = plist_new_array();
  for (const DeviceEntry& entry : entries) AddEntry(list, entry);
  return list;
}

PodDevice* KorvDeviceService::CreateDevice(const char* value, const char* type) {
  std::string kind = type ? type : "";
  std::string id = value ? value : "";
  if (kind == entry_type::kPath) {
    std::unique_ptr<FolderFileAccess> files(new FolderFileAccess(id));
    std::string problem = files->ok() ? std::string() : id + ": no such folder";
    return new MediaDevice(std::move(files), problem);
  }
  DeviceConfig config;
  config.Load();
  if (kind == entry_type::kUsb || kind == entry_type::kNetwork)
    return new UsbDevice(id, kind == entry_type::kNetwork, config.usb_connections());
  const SimulatedDeviceConfig* simulated =
      kind == entry_type::kSimulated ? config.FindSimulated(id) : nullptr;
  if (simulated) return new SimulatedDevice(*simulated);
  // Gone since it was listed (answers "no device"), or of a kind this
  // library cannot open (answers "failed").
  SimulatedDeviceConfig missing;
  missing.id = id;
  missing.init_result = kind == entry_type::kSimulated ? kInitNoDevice : kInitFailed;
  return new SimulatedDevice(missing);
}

void KorvDeviceService::FreeDevice(PodDevice* device) { delete device; }

}  // namespace korv
