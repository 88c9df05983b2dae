#include "export/work_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "export/local_files.h"
#include "export/partial_files.h"

namespace {

const char kBaseName[] = ".tabferro-part";
const char kLockName[] = ".lock";

int LockFile(int fd, int operation) {
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

bool WorkFolder::IsWorkFolderName(const std::string& name) {
  const size_t base = sizeof kBaseName - 1;
  if (name.compare(0, base, kBaseName) != 0) return false;
  if (name.size() == base) return true;
  // "(n)" with n from 1, no leading zero
  if (name.size() < base + 3 || name[base] != '(' || name.back() != ')') return false;
  const std::string digits = name.substr(base + 1, name.size() - base - 2);
  if (digits[0] == '0' || digits.size() > 9) return false;
  return digits.find_first_not_of("0123456789") == std::string::npos;
}

void WorkFolder::RemoveLeftovers(int folder_fd) {
  const int list_fd = openat(folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (list_fd < 0) return;
  DIR* dir = fdopendir(list_fd);
  if (!dir) {
    close(list_fd);
    return;
  }
  std::vector<std::string> names;
  while (struct dirent* entry = readdir(dir)) {
    if (IsWorkFolderName(entry->d_name)) names.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& name : names) {
    // Only a real folder: a link of that name is not ours to follow.
    const int work_fd =
        openat(folder_fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (work_fd < 0) continue;
    const int lock_fd = openat(work_fd, kLockName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    const int open_error = errno;
    close(work_fd);
    bool abandoned;
    if (lock_fd >= 0) {
      // Held by the export that runs there; anything else (a file system
      // without locks) leaves the folder alone.
      abandoned = LockFile(lock_fd, LOCK_EX | LOCK_NB) == 0;
    } else {
      // Every export makes its lock file while holding the destination
      // folder's lock, which is ours now: a folder without one was left by
      // a run killed before it got that far.
      abandoned = open_error == ENOENT;
    }
    if (abandoned) LocalFiles::RemoveTreeAt(folder_fd, name);
    if (lock_fd >= 0) close(lock_fd);
  }
}

WorkFolder::WorkFolder(const std::string& folder) : folder_(folder) {
  // Without the destination folder's lock (a file system without locks, a
  // folder that cannot be read) nothing is removed, and the work folder is
  // still made.
  const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool folder_locked = folder_fd >= 0 && LockFile(folder_fd, LOCK_EX) == 0;
  if (folder_locked) RemoveLeftovers(folder_fd);
  for (int number = 0;; ++number) {
    // Hidden; an exported file that happens to want this name is numbered
    // like for any taken name.
    const std::string path =
        folder + "/" + kBaseName + (number > 0 ? "(" + std::to_string(number) + ")" : "");
    if (PartialFiles::CreateFolder(path)) {
      path_ = path;
      break;
    }
    if (errno != EEXIST || number == 9999) {
      error_ = errno;
      break;
    }
  }
  if (!path_.empty()) {
    lock_fd_ = open(Sub(kLockName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (lock_fd_ >= 0) LockFile(lock_fd_, LOCK_EX | LOCK_NB);
  }
  if (folder_fd >= 0) close(folder_fd);  // and its lock
}

WorkFolder::~WorkFolder() {
  if (path_.empty()) return;
  // Under the destination folder's lock, as work folders are made and
  // leftovers removed: no other export makes one of this name meanwhile.
  const int folder_fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool folder_locked = folder_fd >= 0 && LockFile(folder_fd, LOCK_EX) == 0;
  // Removed while still locked, so that no other export takes it for
  // abandoned half-way.
  PartialFiles::Discard(path_);
  if (lock_fd_ >= 0) close(lock_fd_);
  // FUSE file systems keep a file removed while open (the lock) until it
  // is closed, and the folder with it.
  if (folder_locked) LocalFiles::RemoveTree(path_);
  if (folder_fd >= 0) close(folder_fd);
}

bool WorkFolder::StillThere() const {
  struct stat st;
  return !path_.empty() && lstat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
