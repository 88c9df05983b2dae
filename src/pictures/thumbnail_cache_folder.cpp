#include "pictures/thumbnail_cache_folder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "base/small_file.h"

namespace {

const char kTagName[] = "CACHEDIR.TAG";
const char kTag[] =
    "Signature: 8a477f597d28d172789f06886806bc55\n"
    "# This folder holds Tabferro's thumbnails of pictures seen on devices.\n"
    "# For the meaning of this file, see https://bford.info/cachedir/\n";
const char kEntrySuffix[] = ".jpg";
const char kPartialSuffix[] = ".jpg.part";
constexpr size_t kSubFolderDigits = 2;
constexpr size_t kFileDigits = 14;
// A thumbnail is a few kilobytes; anything far larger is not one.
constexpr uint64_t kMaxEntryBytes = 1 << 20;
// A partial file this old belongs to no running write.
constexpr time_t kStalePartialSeconds = 3600;

bool HexDigits(const std::string& text, size_t count) {
  if (text.size() < count) return false;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

bool IsSubFolderName(const std::string& name) {
  return name.size() == kSubFolderDigits && HexDigits(name, kSubFolderDigits);
}

bool IsEntryFileName(const std::string& name) {
  return name.size() == kFileDigits + sizeof kEntrySuffix - 1 && HexDigits(name, kFileDigits) &&
         name.compare(kFileDigits, std::string::npos, kEntrySuffix) == 0;
}

bool IsPartialFileName(const std::string& name) {
  const size_t digits_from = kFileDigits + sizeof kPartialSuffix - 1;
  if (name.size() <= digits_from || !HexDigits(name, kFileDigits) ||
      name.compare(kFileDigits, sizeof kPartialSuffix - 1, kPartialSuffix) != 0) {
    return false;
  }
  return name.find_first_not_of("0123456789-", digits_from) == std::string::npos;
}

// "ab/0123456789abcd.jpg" and nothing else.
bool IsEntryName(const std::string& name) {
  return name.size() > kSubFolderDigits && name[kSubFolderDigits] == '/' &&
         IsSubFolderName(name.substr(0, kSubFolderDigits)) &&
         IsEntryFileName(name.substr(kSubFolderDigits + 1));
}

std::string FileOf(const std::string& name) { return name.substr(kSubFolderDigits + 1); }

// A listing of a folder descriptor, which it takes over; null (and the
// descriptor closed) when there is none.
DIR* Listing(int folder) {
  if (folder < 0) return nullptr;
  DIR* listing = fdopendir(folder);
  if (!listing) close(folder);
  return listing;
}

// Empty, or a cache of an earlier version, which had no tag yet.
bool HoldsOnlySubFolders(int folder) {
  DIR* listing = Listing(dup(folder));
  if (!listing) return false;
  bool only = true;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    if (!IsSubFolderName(name) || fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(info.st_mode)) {
      only = false;
      break;
    }
  }
  closedir(listing);
  return only;
}

void Tag(int folder) {
  const int tag =
      openat(folder, kTagName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (tag < 0) return;
  SmallFile::Write(tag, kTag);
  close(tag);
}

bool IsRegularFile(int folder, const char* name, struct stat* info) {
  return fstatat(folder, name, info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info->st_mode);
}

// The folder a link leads to is used only when it is the user's own and
// holds nothing that is not the cache's.
int OpenLinkedFolder(const std::string& path) {
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return -1;
  struct stat info;
  struct stat tag;
  if (fstat(folder, &info) == 0 && info.st_uid == geteuid()) {
    if (IsRegularFile(folder, kTagName, &tag)) return folder;
    if (HoldsOnlySubFolders(folder)) {
      Tag(folder);
      return folder;
    }
  }
  close(folder);
  return -1;
}

}  // namespace

std::string ThumbnailCacheFolder::EntryName(const std::string& hash) {
  return hash.substr(0, kSubFolderDigits) + "/" + hash.substr(kSubFolderDigits) + kEntrySuffix;
}

int ThumbnailCacheFolder::OpenFolder(bool create) const {
  if (path_.empty()) return -1;
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  int folder = open(path_.c_str(), flags);
  if (folder < 0 && errno == ENOENT && create) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    if (mkdir(path_.c_str(), 0700) == 0 || errno == EEXIST) folder = open(path_.c_str(), flags);
  }
  struct stat link;
  if (folder < 0 && lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    folder = OpenLinkedFolder(path_);
  }
  if (folder < 0) return -1;
  if (create) Tag(folder);
  return folder;
}

int ThumbnailCacheFolder::OpenSubFolder(const std::string& name, bool create) const {
  if (!IsEntryName(name)) return -1;
  const int folder = OpenFolder(create);
  if (folder < 0) return -1;
  const std::string sub = name.substr(0, kSubFolderDigits);
  if (create) mkdirat(folder, sub.c_str(), 0700);
  const int result = openat(folder, sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  close(folder);
  return result;
}

bool ThumbnailCacheFolder::Read(const std::string& name, std::string* data) const {
  const int folder = OpenSubFolder(name, false);
  if (folder < 0) return false;
  // Not blocking: a FIFO of an entry's name must not hang the reader.
  const int fd =
      openat(folder, FileOf(name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  close(folder);
  if (fd < 0) return false;
  const bool ok = SmallFile::Read(fd, kMaxEntryBytes, data);
  // The time tells the next run which entries were used last.
  if (ok) futimens(fd, nullptr);
  close(fd);
  return ok;
}

std::string ThumbnailCacheFolder::WriteAside(const std::string& name,
                                             const std::string& data) const {
  static std::atomic<unsigned> writes{0};
  const int folder = OpenSubFolder(name, true);
  if (folder < 0) return std::string();
  std::string partial =
      FileOf(name) + ".part" + std::to_string(getpid()) + "-" + std::to_string(++writes);
  const int fd =
      openat(folder, partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  bool ok = fd >= 0;
  if (ok) {
    ok = SmallFile::Write(fd, data);
    ok = close(fd) == 0 && ok;
    if (!ok) unlinkat(folder, partial.c_str(), 0);
  }
  close(folder);
  return ok ? partial : std::string();
}

bool ThumbnailCacheFolder::Publish(const std::string& name, const std::string& aside) const {
  const int folder = OpenSubFolder(name, false);
  if (folder < 0) return false;
  const bool ok = renameat(folder, aside.c_str(), folder, FileOf(name).c_str()) == 0;
  if (!ok) unlinkat(folder, aside.c_str(), 0);
  close(folder);
  return ok;
}

std::vector<ThumbnailCacheFolder::Entry> ThumbnailCacheFolder::List() const {
  std::vector<Entry> entries;
  DIR* subs = Listing(OpenFolder(false));
  if (!subs) return entries;
  const time_t stale = time(nullptr) - kStalePartialSeconds;
  while (const dirent* sub_entry = readdir(subs)) {
    const std::string sub_name = sub_entry->d_name;
    if (!IsSubFolderName(sub_name)) continue;
    DIR* files = Listing(
        openat(dirfd(subs), sub_name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!files) continue;
    while (const dirent* file_entry = readdir(files)) {
      const std::string file = file_entry->d_name;
      struct stat info;
      if (!IsRegularFile(dirfd(files), file.c_str(), &info)) continue;
      if (IsEntryFileName(file)) {
        entries.push_back(
            {sub_name + "/" + file, static_cast<unsigned long long>(info.st_size), info.st_mtim});
      } else if (IsPartialFileName(file) && info.st_mtime < stale) {
        unlinkat(dirfd(files), file.c_str(), 0);
      }
    }
    closedir(files);
  }
  closedir(subs);
  return entries;
}

bool ThumbnailCacheFolder::Remove(const std::string& name) const {
  const int folder = OpenSubFolder(name, false);
  if (folder < 0) return false;
  const std::string file = FileOf(name);
  struct stat info;
  const bool removed =
      IsRegularFile(folder, file.c_str(), &info) && unlinkat(folder, file.c_str(), 0) == 0;
  close(folder);
  return removed;
}
