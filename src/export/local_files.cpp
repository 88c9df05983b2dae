#include "export/local_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Empties the folder open as fd; closes fd.
void RemoveContents(int fd) {
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return;
  }
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  for (const std::string& name : names) {
    if (unlinkat(dirfd(dir), name.c_str(), 0) == 0 || errno == ENOENT) continue;
    const int child =
        openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0) continue;
    RemoveContents(child);
    unlinkat(dirfd(dir), name.c_str(), AT_REMOVEDIR);
  }
  closedir(dir);
}

}  // namespace

int LocalFiles::MakeFolder(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return 0;
  const int error = errno;
  if (error == EEXIST) return IsFolder(path) ? 0 : ENOTDIR;
  return error;
}

int LocalFiles::MakeFolders(const std::string& path, std::vector<std::string>* made) {
  if (path.empty()) return ENOENT;
  if (IsFolder(path)) return 0;
  // The missing levels only, found from the deepest one up: an album
  // folder's artist is there already for most songs.
  std::vector<size_t> ends{path.size()};
  for (size_t slash = path.rfind('/'); slash != std::string::npos && slash > 0;
       slash = path.rfind('/', slash - 1)) {
    if (IsFolder(path.substr(0, slash))) break;
    ends.push_back(slash);
  }
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    const std::string level = path.substr(0, *end);
    if (mkdir(level.c_str(), 0777) == 0) {
      if (made) made->push_back(level);
      continue;
    }
    const int error = MakeFolder(level);
    if (error != 0) return error;
  }
  return 0;
}

bool LocalFiles::RemoveTree(const std::string& path) { return RemoveTreeAt(AT_FDCWD, path); }

bool LocalFiles::RemoveTreeAt(int folder_fd, const std::string& name) {
  // A copy that is still running may add an entry after the folder was
  // read; a few rounds catch it.
  for (int round = 0; round < 16; ++round) {
    if (unlinkat(folder_fd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return true;
    if (errno == ENOTDIR) return unlinkat(folder_fd, name.c_str(), 0) == 0 || errno == ENOENT;
    // fusefat answers EPERM for a folder that is not empty.
    if (errno != ENOTEMPTY && errno != EEXIST && errno != EPERM) return false;
    const int fd = openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT;
    RemoveContents(fd);
  }
  return false;
}
