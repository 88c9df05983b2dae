#include "export/partial_files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <set>

#include "export/local_files.h"

namespace {

// Commit and DiscardAll take this lock, so no rename can follow DiscardAll.
struct Registry {
  std::mutex lock;
  std::set<std::string> folders;
  bool closed = false;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // outlives static destruction
  return *registry;
}

bool Unsupported(int error) {
  return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// rename() that fails with EEXIST instead of replacing.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (!Unsupported(errno)) return false;
  // File systems without the flag (FUSE ones): a hard link cannot replace
  // either.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && !Unsupported(errno)) return false;
  // Neither (FAT and exFAT through FUSE): the name is taken first, and only
  // a file this call made is replaced. Another export into the same folder
  // finds it taken; looking before renaming would leave it a moment in
  // which both take one name.
  const int placeholder = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (placeholder < 0) return false;
  close(placeholder);
  struct stat st;
  const bool dated = lstat(from.c_str(), &st) == 0;
  if (rename(from.c_str(), to.c_str()) == 0) {
    // Some of them (fusefat) date a renamed file anew.
    if (dated) {
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW);
    }
    return true;
  }
  const int error = errno;
  unlink(to.c_str());
  errno = error;
  return false;
}

}  // namespace

bool PartialFiles::CreateFolder(const std::string& path) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.closed) {
    errno = ECANCELED;
    return false;
  }
  if (mkdir(path.c_str(), 0700) != 0) return false;
  registry.folders.insert(path);
  return true;
}

void PartialFiles::Discard(const std::string& path) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.folders.erase(path) > 0) LocalFiles::RemoveTree(path);
}

bool PartialFiles::Commit(const std::string& temporary, const std::string& final_path) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  if (registry.closed) {
    errno = ECANCELED;
    return false;
  }
  return RenameNoReplace(temporary, final_path);
}

void PartialFiles::DiscardAll() {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.closed = true;
  for (const std::string& path : registry.folders) LocalFiles::RemoveTree(path);
  registry.folders.clear();
}
