// The device folders the library lists besides the removable-media mounts:
// those of its configuration file, kept there for good, and those added for
// this run of the program only.
#ifndef KORV_DEVICE_DEVICE_FOLDERS_H
#define KORV_DEVICE_DEVICE_FOLDERS_H

#include <string>
#include <vector>

namespace korv {

class DeviceFolders {
 public:
  // What a folder holds, as the device list would see it.
  enum class Kind { kMissing, kNotDevice, kIos, kIpod };
  static Kind Inspect(const std::string& folder);
  // The folder with links, "." and ".." resolved; "" when it is missing.
  static std::string RealPath(const std::string& folder);

  // $XDG_CONFIG_HOME/korv-device/devices.conf (~/.config when unset).
  static std::string ConfigFile();

  enum class Added { kAdded, kAlreadyListed, kFailed };
  // Appends folder to the "folders" list of the configuration file (made,
  // with its folder, when missing), keeping every other key, group and
  // comment. A folder already listed, also under another path to the same
  // place, is not added again. The new file replaces the old one whole
  // (written beside it, then renamed), so a failure leaves the old one as
  // it was. kFailed: *error says why.
  static Added AddToConfig(const std::string& config_file, const std::string& folder,
                           std::string* error);

  // Listed until the program ends or it is removed; never written to the
  // configuration.
  static void AddForThisRun(const std::string& folder);
  static void RemoveForThisRun(const std::string& folder);
  static std::vector<std::string> ForThisRun();
};

}  // namespace korv

#endif
