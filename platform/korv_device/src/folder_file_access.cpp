#include "folder_file_access.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "local_read.h"

namespace korv {

namespace {

constexpr size_t kChunk = 1 << 20;
constexpr uint64_t kSmallRead = 64 * 1024;

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  info.is_dir = S_ISDIR(st.st_mode);
  info.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  info.mtime = st.st_mtime;
  return info;
}

}  // namespace

FolderFileAccess::FolderFileAccess(const std::string& root, int chunk_delay_ms)
    : root_(root), chunk_delay_ms_(chunk_delay_ms) {
  char* real = realpath(root.c_str(), nullptr);
  if (!real) return;
  real_root_ = real;
  free(real);
  root_fd_ = open(real_root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

FolderFileAccess::~FolderFileAccess() {
  if (root_fd_ >= 0) close(root_fd_);
}

int FolderFileAccess::OpenBeneath(const std::string& path, int flags, struct stat* st) {
  int fd = OpenAny(path, (flags & O_PATH) ? flags : flags | O_NONBLOCK);
  if (fd < 0) return fd;
  // A FIFO or a device node where a file should be would block or answer
  // forever; opened without waiting, it is refused here.
  struct stat found;
  if (fstat(fd, &found) != 0 || !(S_ISREG(found.st_mode) || S_ISDIR(found.st_mode))) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  if (st) *st = found;
  return fd;
}

int FolderFileAccess::OpenFileBeneath(const std::string& path, struct stat* st) {
  int fd = OpenBeneath(path, O_RDONLY, st);
  if (fd >= 0 && !S_ISREG(st->st_mode)) {
    close(fd);
    errno = EISDIR;
    return -1;
  }
  return fd;
}

int FolderFileAccess::OpenAny(const std::string& path, int flags) {
  if (root_fd_ < 0) return -1;
  if (path.empty()) return openat(root_fd_, ".", flags | O_CLOEXEC);
  struct open_how how = {};
  how.flags = static_cast<uint64_t>(flags | O_CLOEXEC);
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  long fd = syscall(SYS_openat2, root_fd_, path.c_str(), &how, sizeof how);
  if (fd >= 0 || errno != ENOSYS) return static_cast<int>(fd);
  // Kernels before 5.6: resolve the links ourselves and check the result.
  std::string full = real_root_ + "/" + path;
  char* real = realpath(full.c_str(), nullptr);
  if (!real) return -1;
  std::string resolved = real;
  free(real);
  if (resolved != real_root_ && resolved.compare(0, real_root_.size() + 1, real_root_ + "/") != 0) {
    errno = EXDEV;
    return -1;
  }
  return open(resolved.c_str(), flags | O_CLOEXEC);
}

bool FolderFileAccess::SpaceInfo(uint64_t* total, uint64_t* available) {
  struct statvfs vfs;
  if (root_fd_ < 0 || fstatvfs(root_fd_, &vfs) != 0) return false;
  *total = static_cast<uint64_t>(vfs.f_blocks) * vfs.f_frsize;
  *available = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return true;
}

bool FolderFileAccess::DoStat(const std::string& path, FileInfo* info) {
  // What is neither file nor folder is there all the same (as a file that
  // cannot be read), so readers say what is wrong with it.
  int fd = OpenAny(path, O_PATH);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  close(fd);
  if (ok) *info = InfoOf(st);
  return ok;
}

bool FolderFileAccess::DoListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                                    std::vector<std::string>* left_out) {
  int fd = OpenBeneath(path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  DIR* dir = fdopendir(fd);
  if (!dir) {
    close(fd);
    return false;
  }
  while (struct dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (name == "." || name == "..") continue;
    struct stat st;
    if (fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      left_out->push_back(name);
      continue;
    }
    bool is_link = S_ISLNK(st.st_mode);
    if (is_link) {
      // Listed only when it leads somewhere inside the device.
      int target = OpenBeneath(path.empty() ? name : path + "/" + name, O_PATH, &st);
      if (target < 0) {
        left_out->push_back(name);
        continue;
      }
      close(target);
    }
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
      left_out->push_back(name);
      continue;
    }
    entries->push_back(FolderEntry{name, InfoOf(st)});
    entries->back().info.is_link = is_link;
  }
  closedir(dir);
  return true;
}

bool FolderFileAccess::DoReadFile(const std::string& path, uint64_t max_bytes, std::string* data) {
  struct stat st;
  int fd = OpenBeneath(path, O_RDONLY, &st);
  if (fd < 0) return false;
  // Reading a folder fails by itself; a large read takes no more room than
  // the file needs.
  uint64_t want = max_bytes;
  if (max_bytes > kSmallRead) {
    if (!S_ISREG(st.st_mode)) {
      close(fd);
      return false;
    }
    want = std::min<uint64_t>(max_bytes, static_cast<uint64_t>(st.st_size));
  }
  return LocalRead::ReadAndClose(fd, LocalRead::kAtPosition, want, data);
}

bool FolderFileAccess::DoReadRange(const std::string& path, uint64_t offset, uint64_t length,
                                   std::string* data) {
  struct stat st;
  int fd = OpenFileBeneath(path, &st);
  if (fd < 0) return false;
  const uint64_t size = static_cast<uint64_t>(st.st_size);
  const uint64_t want = offset < size ? std::min(length, size - offset) : 0;
  return LocalRead::ReadAndClose(fd, offset, want, data);
}

bool FolderFileAccess::DoCopyToLocal(const std::string& path, const std::string& local,
                                     KorvProgressCallback callback, void* user,
                                     KorvDataCallback data) {
  struct stat st;
  int in = OpenFileBeneath(path, &st);
  if (in < 0) return false;
  // Written under its own name at once: O_EXCL cannot harm a file that is
  // there, and callers that need a file to appear whole (the export) copy
  // into a work folder of their own and rename.
  int out = open(local.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int error = errno;
    close(in);
    errno = error;
    return false;
  }
  uint64_t total = static_cast<uint64_t>(st.st_size);
  uint64_t done = 0;
  bool ok = true;
  // The bytes pass through here only when someone wants to see them.
  bool in_kernel = data == nullptr;
  std::unique_ptr<char[]> buffer;  // only when the kernel cannot copy
  int error = 0;
  for (;;) {
    ssize_t n;
    if (in_kernel) {
      n = copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
        in_kernel = false;
        continue;
      }
      // Some file systems answer 0 before the end (files of a size they do
      // not know): let read() say whether it is the end.
      if (n == 0 && done < total) {
        in_kernel = false;
        continue;
      }
    } else {
      if (!buffer) buffer.reset(new char[kChunk]);
      n = read(in, buffer.get(), kChunk);
      if (n > 0 && data) data(buffer.get(), static_cast<uint64_t>(n), user);
      if (n > 0 && !WriteAll(out, buffer.get(), static_cast<size_t>(n))) n = -1;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      ok = false;
      break;
    }
    if (n == 0) break;
    done += static_cast<uint64_t>(n);
    if (chunk_delay_ms_ > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(chunk_delay_ms_));
    if (callback && callback(total, done, 0, user) == -1) {
      error = ECANCELED;
      ok = false;
      break;
    }
    // The file as it was when opened: asking for the end once more costs a
    // call per file, a tenth of an export of many small ones. A size of 0
    // may be a file system that does not know it: read to the end then.
    if (total > 0 && done >= total) break;
  }
  close(in);
  return FinishLocalCopy(out, local, ok ? 0 : error, done, st.st_mtim, callback, user);
}

std::string FolderFileAccess::DoLocalPath(const std::string& path) {
  if (root_fd_ < 0) return std::string();
  if (path.empty()) return real_root_;
  // Only for a file that is there and inside the device.
  int fd = OpenBeneath(path, O_PATH);
  if (fd < 0) return std::string();
  close(fd);
  return real_root_ + "/" + path;
}

}  // namespace korv
