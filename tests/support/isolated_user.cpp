#include "isolated_user.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

std::string IsolateUserFolders(const std::string& root) {
  const std::string home = root + "/home";
  std::filesystem::create_directories(home + "/Documents");
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
  setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
  std::filesystem::create_directories(root + "/config");
  // As on a typical desktop: the documents folder is ~/Documents.
  std::ofstream(root + "/config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  return home;
}

std::string DocumentsFolder() { return std::string(getenv("HOME")) + "/Documents"; }

void WriteDeviceConfig(const std::string& text) {
  const std::string dir = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/devices.conf") << text;
}
