#include "file_access.h"

#include <algorithm>

#include "device_path.h"

namespace korv {

bool FileAccess::Stat(const std::string& path, FileInfo* info) {
  std::string canonical;
  return DevicePath::Normalize(path, &canonical) && DoStat(canonical, info);
}

bool FileAccess::IsDir(const std::string& path) {
  FileInfo info;
  return Stat(path, &info) && info.is_dir;
}

bool FileAccess::IsFile(const std::string& path) {
  FileInfo info;
  return Stat(path, &info) && !info.is_dir;
}

bool FileAccess::ListFolder(const std::string& path, std::vector<FolderEntry>* entries) {
  entries->clear();
  std::string canonical;
  if (!DevicePath::Normalize(path, &canonical) || !DoListFolder(canonical, entries)) return false;
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

bool FileAccess::ReadFile(const std::string& path, uint64_t max_bytes, std::string* data) {
  data->clear();
  std::string canonical;
  return DevicePath::Normalize(path, &canonical) && DoReadFile(canonical, max_bytes, data);
}

bool FileAccess::CopyToLocal(const std::string& path, const std::string& local,
                             KorvProgressCallback callback, void* user) {
  std::string canonical;
  if (local.empty() || !DevicePath::Normalize(path, &canonical) || canonical.empty()) return false;
  return DoCopyToLocal(canonical, local, callback, user);
}

std::string FileAccess::LocalPath(const std::string& path) {
  std::string canonical;
  if (!DevicePath::Normalize(path, &canonical)) return std::string();
  return DoLocalPath(canonical);
}

}  // namespace korv
