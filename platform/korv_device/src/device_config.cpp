// The configuration file, $XDG_CONFIG_HOME/korv-device/devices.conf
// (~/.config/korv-device/devices.conf when XDG_CONFIG_HOME is unset), in
// GLib key-file format. Every key is optional:
//
//   [devices]
//   # Device folders to list (type "path"), separated by ";": a copy of an
//   # iOS media partition, an iPod's folder, a mount point.
//   folders=/srv/phones/anna;/home/me/ipod-copy
//   # Look for devices under /media/USER, /run/media/USER, /media and /mnt
//   # (default true). Tests turn it off so that nothing of the machine leaks in.
//   scan-mounts=false
//   # List the iOS devices that usbmuxd reports (default true). Tests turn
//   # it off too.
//   usb=false
//   # AFC connections opened to each device on USB (1 to 16, default 8):
//   # copies and reads run on that many at once. A device that allows
//   # fewer gives fewer.
//   usb-connections=8
//
//   # A simulated device: listed with type "simulated" and the value after
//   # "simulated " (here "locked-phone"); it needs Init like a device on USB.
//   [simulated locked-phone]
//   # Init's answer: ready (0), failed (1), no-device (3), locked (4), or a number.
//   init-result=locked
//   # With init-result failed: AwaitingTrust() answers true.
//   awaiting-trust=false
//   # With init-result failed: TrustDenied() answers true.
//   trust-denied=false
//   # The device's files once open; Init copies its media database into the
//   # working folder and the lists are read from that copy. May be left out.
//   folder=/srv/phones/anna
//   # DeviceName and Type of its information (and the name in the list).
//   name=Anna's iPhone
//   product-type=iPhone14,2
//   # Slow it down: milliseconds spent in Init, and per copied 1 MiB chunk.
//   init-delay-ms=0
//   chunk-delay-ms=0
//
// A folder is listed only when it holds a device layout: "iPod_Control"
// (iPod), or "iTunes_Control", or "DCIM" beside "PhotoData" (iOS).
#include "device_config.h"

#include <glib.h>
#include <stdlib.h>

#include <utility>

#include "init_result_table.h"

namespace korv {

namespace {

const char kDevicesGroup[] = "devices";
const char kSimulatedPrefix[] = "simulated ";

std::string StringKey(GKeyFile* file, const char* group, const char* key) {
  gchar* value = g_key_file_get_string(file, group, key, nullptr);
  std::string result = value ? value : "";
  g_free(value);
  return result;
}

int IntKey(GKeyFile* file, const char* group, const char* key) {
  GError* error = nullptr;
  int value = g_key_file_get_integer(file, group, key, &error);
  if (error) {
    g_error_free(error);
    return 0;
  }
  return value < 0 ? 0 : value;
}

}  // namespace

std::string DeviceConfig::FilePath() {
  const char* config = getenv("XDG_CONFIG_HOME");
  std::string dir;
  if (config && *config == '/') {
    dir = config;
  } else {
    const char* home = getenv("HOME");
    dir = std::string(home && *home ? home : g_get_home_dir()) + "/.config";
  }
  return dir + "/korv-device/devices.conf";
}

void DeviceConfig::Load() { LoadFrom(FilePath()); }

void DeviceConfig::LoadFrom(const std::string& path) {
  if (!g_file_test(path.c_str(), G_FILE_TEST_EXISTS)) return;
  GKeyFile* file = g_key_file_new();
  GError* error = nullptr;
  if (!g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, &error)) {
    problems_.push_back(path + ": " + (error ? error->message : "cannot be read"));
    if (error) g_error_free(error);
    g_key_file_free(file);
    return;
  }
  gsize count = 0;
  gchar** folders = g_key_file_get_string_list(file, kDevicesGroup, "folders", &count, nullptr);
  for (gsize i = 0; folders && i < count; ++i)
    if (folders[i][0] != '\0') folders_.push_back(folders[i]);
  g_strfreev(folders);
  for (const auto& flag :
       {std::make_pair("scan-mounts", &scan_mounts_), std::make_pair("usb", &usb_)}) {
    if (!g_key_file_has_key(file, kDevicesGroup, flag.first, nullptr)) continue;
    GError* bool_error = nullptr;
    gboolean value = g_key_file_get_boolean(file, kDevicesGroup, flag.first, &bool_error);
    if (bool_error) {
      problems_.push_back(path + ": " + flag.first + " is not true or false");
      g_error_free(bool_error);
    } else {
      *flag.second = value;
    }
  }

  if (g_key_file_has_key(file, kDevicesGroup, "usb-connections", nullptr)) {
    const int connections = IntKey(file, kDevicesGroup, "usb-connections");
    if (connections >= 1 && connections <= kMostUsbConnections) {
      usb_connections_ = connections;
    } else {
      problems_.push_back(path + ": usb-connections is not a number from 1 to " +
                          std::to_string(kMostUsbConnections));
    }
  }

  gchar** groups = g_key_file_get_groups(file, nullptr);
  for (gchar** group = groups; group && *group; ++group) {
    std::string name = *group;
    if (name.compare(0, sizeof kSimulatedPrefix - 1, kSimulatedPrefix) != 0) continue;
    SimulatedDeviceConfig device;
    device.id = name.substr(sizeof kSimulatedPrefix - 1);
    if (device.id.empty()) continue;
    device.name = StringKey(file, *group, "name");
    device.product_type = StringKey(file, *group, "product-type");
    device.folder = StringKey(file, *group, "folder");
    std::string result = StringKey(file, *group, "init-result");
    if (!result.empty() && !InitResultTable::Parse(result, &device.init_result)) {
      problems_.push_back(path + ": [" + name + "] init-result \"" + result + "\" is not known");
      device.init_result = kInitFailed;
    }
    device.awaiting_trust = g_key_file_get_boolean(file, *group, "awaiting-trust", nullptr);
    device.trust_denied = g_key_file_get_boolean(file, *group, "trust-denied", nullptr);
    device.init_delay_ms = IntKey(file, *group, "init-delay-ms");
    device.chunk_delay_ms = IntKey(file, *group, "chunk-delay-ms");
    simulated_.push_back(device);
  }
  g_strfreev(groups);
  g_key_file_free(file);
}

const SimulatedDeviceConfig* DeviceConfig::FindSimulated(const std::string& id) const {
  for (const SimulatedDeviceConfig& device : simulated_)
    if (device.id == id) return &device;
  return nullptr;
}

}  // namespace korv
