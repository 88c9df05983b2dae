#include "file_access.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

bool FileAccess::ListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                            std::vector<std::string>* left_out) {
  entries->clear();
  std::vector<std::string> ignored;
  if (!left_out) left_out = &ignored;
  left_out->clear();
  std::string canonical;
  if (!DevicePath::Normalize(path, &canonical) || !DoListFolder(canonical, entries, left_out))
    return false;
  std::sort(left_out->begin(), left_out->end());
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return true;
}

bool FileAccess::ReadFile(const std::string& path, uint64_t max_bytes, std::string* data) {
  data->clear();
  std::string canonical;
  return DevicePath::Normalize(path, &canonical) && DoReadFile(canonical, max_bytes, data);
}

bool FileAccess::ReadRange(const std::string& path, uint64_t offset, uint64_t length,
                           std::string* data) {
  data->clear();
  std::string canonical;
  return DevicePath::Normalize(path, &canonical) && !canonical.empty() &&
         DoReadRange(canonical, offset, length, data);
}

bool FileAccess::CopyToLocal(const std::string& path, const std::string& local,
                             KorvProgressCallback callback, void* user, KorvDataCallback data) {
  std::string canonical;
  if (local.empty() || !DevicePath::Normalize(path, &canonical) || canonical.empty()) return false;
  return DoCopyToLocal(canonical, local, callback, user, data);
}

std::string FileAccess::LocalPath(const std::string& path) {
  std::string canonical;
  if (!DevicePath::Normalize(path, &canonical)) return std::string();
  return DoLocalPath(canonical);
}

std::vector<std::string> FileAccess::Problems() {
  std::lock_guard<std::mutex> lock(problems_mutex_);
  return problems_;
}

void FileAccess::AddProblem(const std::string& text) {
  std::lock_guard<std::mutex> lock(problems_mutex_);
  if (std::find(problems_.begin(), problems_.end(), text) == problems_.end())
    problems_.push_back(text);
}

bool FileAccess::WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool FileAccess::FinishLocalCopy(int out, const std::string& local, int failure, uint64_t done,
                                 const struct timespec& mtime, KorvProgressCallback callback,
                                 void* user) {
  // Best effort: a file system that keeps no times still gets the file.
  // A time of 0 is one the device did not say. Both times: FUSE file
  // systems ignore one set with the other left as it is.
  if (failure == 0 && (mtime.tv_sec != 0 || mtime.tv_nsec != 0)) {
    const struct timespec times[2] = {mtime, mtime};
    futimens(out, times);
  }
  if (close(out) != 0 && failure == 0) failure = errno;
  if (failure != 0) {
    unlink(local.c_str());
    errno = failure;
    return false;
  }
  if (callback) callback(done, done, 1, user);
  return true;
}

}  // namespace korv
