#include "temp_dir.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of the TempDirs alive; never destroyed, as static TempDirs
// may outlive any other static.
std::mutex& LiveLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

std::set<std::string>& Live() {
  static std::set<std::string>* live = new std::set<std::string>;
  return *live;
}

}  // namespace

TempDir::TempDir() {
  char pattern[] = "/tmp/tabferro-test-XXXXXX";
  if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::lock_guard<std::mutex> lock(LiveLock());
  Live().insert(path_);
}

TempDir::~TempDir() {
  {
    std::lock_guard<std::mutex> lock(LiveLock());
    Live().erase(path_);
  }
  RemoveTree(path_);
}

void TempDir::RemoveAll() {
  std::lock_guard<std::mutex> lock(LiveLock());
  for (const std::string& path : Live()) RemoveTree(path);
  Live().clear();
}

void WriteFile(const std::string& path, const std::string& contents) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool PathExists(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void MakeDirs(const std::string& path) { fs::create_directories(path); }

void RemoveTree(const std::string& path) {
  std::error_code error;
  // Read-only folders made by a test must not stop the clean-up.
  for (auto it = fs::recursive_directory_iterator(path, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory())
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
  }
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(path, error);
}

std::vector<std::string> ListTree(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(path, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Not fs::relative: it would name a link by where it leads.
    std::string name = it->path().lexically_relative(path).string();
    if (it->is_directory() && !it->is_symlink()) name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ListFolder(const std::string& path) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(path, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "|") + name;
  return joined;
}
