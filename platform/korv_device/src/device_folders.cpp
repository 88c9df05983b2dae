#include <errno.h>
#include <glib.h>
#include <korv_device/device_folders.h>
#include <stdlib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device_config.h"
#include "layout_probe.h"

namespace korv {

namespace {

const char kDevicesGroup[] = "devices";
const char kFoldersKey[] = "folders";

std::mutex this_run_lock;
std::vector<std::string> this_run;

bool SamePlace(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const std::string real_a = DeviceFolders::RealPath(a);
  return !real_a.empty() && real_a == DeviceFolders::RealPath(b);
}

std::string TakeMessage(GError* error, const char* fallback) {
  std::string message = error ? error->message : fallback;
  if (error) g_error_free(error);
  return message;
}

// A link to the file (a dotfiles checkout, say) stays a link: its target is
// what gets replaced.
std::string FileToReplace(const std::string& config_file) {
  if (!g_file_test(config_file.c_str(), G_FILE_TEST_IS_SYMLINK)) return config_file;
  const std::string target = DeviceFolders::RealPath(config_file);
  return target.empty() ? config_file : target;
}

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

}  // namespace

DeviceFolders::Kind DeviceFolders::Inspect(const std::string& folder) {
  if (!g_file_test(folder.c_str(), G_FILE_TEST_IS_DIR)) return Kind::kMissing;
  switch (LayoutProbe::DetectFolder(folder)) {
    case Layout::kIos:
      return Kind::kIos;
    case Layout::kIpod:
      return Kind::kIpod;
    case Layout::kNone:
      break;
  }
  return Kind::kNotDevice;
}

std::string DeviceFolders::RealPath(const std::string& folder) {
  char* real = realpath(folder.c_str(), nullptr);
  if (!real) return std::string();
  std::string result = real;
  free(real);
  return result;
}

std::string DeviceFolders::ConfigFile() { return DeviceConfig::FilePath(); }

DeviceFolders::Added DeviceFolders::AddToConfig(const std::string& config_file,
                                                const std::string& folder, std::string* error) {
  // The file is UTF-8 text: a name in another encoding could not be read back.
  if (folder.empty() || !g_utf8_validate(folder.c_str(), -1, nullptr)) {
    *error = "the folder's name is not UTF-8 text";
    return Added::kFailed;
  }
  std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
  GError* failure = nullptr;
  if (g_file_test(config_file.c_str(), G_FILE_TEST_EXISTS) &&
      !g_key_file_load_from_file(
          file.get(), config_file.c_str(),
          static_cast<GKeyFileFlags>(G_KEY_FILE_KEEP_COMMENTS | G_KEY_FILE_KEEP_TRANSLATIONS),
          &failure)) {
    // Never write over a file that could not be understood.
    *error = config_file + ": " + TakeMessage(failure, "cannot be read");
    return Added::kFailed;
  }

  gsize count = 0;
  gchar** listed =
      g_key_file_get_string_list(file.get(), kDevicesGroup, kFoldersKey, &count, nullptr);
  std::vector<const gchar*> folders;
  bool already = false;
  for (gsize i = 0; listed && i < count; ++i) {
    if (listed[i][0] == '\0') continue;
    folders.push_back(listed[i]);
    already = already || SamePlace(listed[i], folder);
  }
  if (already) {
    g_strfreev(listed);
    return Added::kAlreadyListed;
  }
  folders.push_back(folder.c_str());
  g_key_file_set_string_list(file.get(), kDevicesGroup, kFoldersKey, folders.data(),
                             folders.size());
  g_strfreev(listed);

  gsize length = 0;
  gchar* text = g_key_file_to_data(file.get(), &length, nullptr);
  gchar* dir = g_path_get_dirname(config_file.c_str());
  const bool made = g_mkdir_with_parents(dir, 0700) == 0;
  g_free(dir);
  bool written = false;
  if (!made) {
    *error = config_file + ": " + g_strerror(errno);
  } else {
    // Writes a temporary file beside it, flushes it and renames it over.
    written =
        g_file_set_contents(FileToReplace(config_file).c_str(), text, length, &failure) != FALSE;
    if (!written) *error = TakeMessage(failure, "cannot be written");
  }
  g_free(text);
  return written ? Added::kAdded : Added::kFailed;
}

void DeviceFolders::AddForThisRun(const std::string& folder) {
  std::lock_guard<std::mutex> lock(this_run_lock);
  for (const std::string& known : this_run)
    if (SamePlace(known, folder)) return;
  this_run.push_back(folder);
}

void DeviceFolders::RemoveForThisRun(const std::string& folder) {
  std::lock_guard<std::mutex> lock(this_run_lock);
  for (auto known = this_run.begin(); known != this_run.end(); ++known) {
    if (SamePlace(*known, folder)) {
      this_run.erase(known);
      return;
    }
  }
}

std::vector<std::string> DeviceFolders::ForThisRun() {
  std::lock_guard<std::mutex> lock(this_run_lock);
  return this_run;
}

}  // namespace korv
