#include "standin_afc.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <libimobiledevice/afc.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "standin_wire.h"

namespace standin {

namespace {

const char kMagic[8] = {'C', 'F', 'A', '6', 'L', 'P', 'A', 'A'};

// Operation numbers of the protocol.
enum Operation : uint64_t {
  kStatus = 0x01,
  kData = 0x02,
  kReadDirectory = 0x03,
  kGetFileInfo = 0x0A,
  kGetDeviceInfo = 0x0B,
  kFileOpen = 0x0D,
  kFileOpenResult = 0x0E,
  kFileRead = 0x0F,
  kFileSeek = 0x11,
  kFileClose = 0x14,
};

struct Header {
  char magic[8];
  uint64_t entire_length;
  uint64_t this_length;
  uint64_t number;
  uint64_t operation;
};
static_assert(sizeof(Header) == 40, "AFC packets start with 40 bytes");

const size_t kMaxRead = 4u << 20;

uint64_t CodeOf(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
      return AFC_E_OBJECT_NOT_FOUND;
    case EISDIR:
      return AFC_E_OBJECT_IS_DIR;
    case EACCES:
    case EPERM:
      return AFC_E_PERM_DENIED;
    default:
      return AFC_E_IO_ERROR;
  }
}

uint64_t Uint64At(const std::string& data, size_t offset) {
  uint64_t value = 0;
  if (data.size() >= offset + 8) memcpy(&value, data.data() + offset, 8);
  return value;
}

// A NUL-ended string at offset, or the rest of the data.
std::string TextAt(const std::string& data, size_t offset) {
  if (offset >= data.size()) return std::string();
  return std::string(data.c_str() + offset, strnlen(data.data() + offset, data.size() - offset));
}

std::string Pairs(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  std::string out;
  for (const auto& pair : pairs) {
    out += pair.first;
    out += '\0';
    out += pair.second;
    out += '\0';
  }
  return out;
}

}  // namespace

Afc::~Afc() {
  for (const auto& file : open_files_) close(file.second);
}

void Afc::Serve() {
  for (;;) {
    Header header;
    if (!ReadAll(fd_, &header, sizeof header) || memcmp(header.magic, kMagic, sizeof kMagic) != 0)
      return;
    if (header.this_length < sizeof header || header.entire_length < header.this_length ||
        header.entire_length > (64u << 20))
      return;
    std::string data(header.entire_length - sizeof header, '\0');
    if (!ReadAll(fd_, &data[0], data.size())) return;
    int busy = ++in_flight_;
    for (int most = most_in_flight_;
         busy > most && !most_in_flight_.compare_exchange_weak(most, busy);) {
    }
    bool more = Handle(header.number, header.operation, data);
    --in_flight_;
    if (!more) return;
  }
}

bool Afc::Local(const std::string& device_path, std::string* local) const {
  std::stringstream parts(device_path);
  std::string part;
  *local = root_;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return false;
    *local += "/" + part;
  }
  return true;
}

bool Afc::Reply(uint64_t number, uint64_t operation, const std::string& data) {
  Header header;
  memcpy(header.magic, kMagic, sizeof kMagic);
  header.entire_length = sizeof header + data.size();
  // Status and handles travel in the header part, as the device sends them.
  header.this_length = operation == kData ? sizeof header : header.entire_length;
  header.number = number;
  header.operation = operation;
  if (answer_delay_us_) usleep(answer_delay_us_);
  link_.Carry(sizeof header + data.size());
  return WriteAll(fd_, &header, sizeof header) && WriteAll(fd_, data.data(), data.size());
}

bool Afc::Status(uint64_t number, uint64_t code) {
  return Reply(number, kStatus, std::string(reinterpret_cast<const char*>(&code), 8));
}

bool Afc::Handle(uint64_t number, uint64_t operation, const std::string& data) {
  switch (operation) {
    case kGetFileInfo:
      return FileInfo(number, TextAt(data, 0));
    case kReadDirectory:
      return ReadDirectory(number, TextAt(data, 0));
    case kGetDeviceInfo: {
      struct statvfs space = {};
      statvfs(root_.c_str(), &space);
      return Reply(
          number, kData,
          Pairs({{"Model", "iPhone12,1"},
                 {"FSTotalBytes", std::to_string(uint64_t(space.f_blocks) * space.f_frsize)},
                 {"FSFreeBytes", std::to_string(uint64_t(space.f_bavail) * space.f_frsize)},
                 {"FSBlockSize", "4096"}}));
    }
    case kFileOpen:
      return Open(number, data);
    case kFileRead:
      return Read(number, data);
    case kFileSeek: {
      auto file = open_files_.find(Uint64At(data, 0));
      if (file == open_files_.end()) return Status(number, AFC_E_INVALID_ARG);
      const off_t offset = static_cast<off_t>(Uint64At(data, 16));
      if (lseek(file->second, offset, static_cast<int>(Uint64At(data, 8))) < 0) {
        return Status(number, CodeOf(errno));
      }
      return Status(number, AFC_E_SUCCESS);
    }
    case kFileClose: {
      auto file = open_files_.find(Uint64At(data, 0));
      if (file == open_files_.end()) return Status(number, AFC_E_INVALID_ARG);
      close(file->second);
      open_paths_.erase(file->first);
      open_files_.erase(file);
      return Status(number, AFC_E_SUCCESS);
    }
    default:
      return Status(number, AFC_E_OP_NOT_SUPPORTED);
  }
}

bool Afc::FileInfo(uint64_t number, const std::string& path) {
  std::string local;
  struct stat info;
  if (!Local(path, &local)) return Status(number, AFC_E_PERM_DENIED);
  if (lstat(local.c_str(), &info) != 0) return Status(number, CodeOf(errno));
  std::string kind = S_ISDIR(info.st_mode)   ? "S_IFDIR"
                     : S_ISLNK(info.st_mode) ? "S_IFLNK"
                                             : "S_IFREG";
  std::string nanoseconds =
      std::to_string(uint64_t(info.st_mtim.tv_sec) * 1000000000ull + info.st_mtim.tv_nsec);
  std::string facts = Pairs({{"st_size", std::to_string(info.st_size)},
                             {"st_blocks", std::to_string(info.st_blocks)},
                             {"st_nlink", std::to_string(info.st_nlink)},
                             {"st_ifmt", kind},
                             {"st_mtime", nanoseconds},
                             {"st_birthtime", nanoseconds}});
  if (S_ISLNK(info.st_mode)) {
    char target[4096];
    ssize_t n = readlink(local.c_str(), target, sizeof target - 1);
    facts += Pairs({{"st_linktarget", std::string(target, n > 0 ? n : 0)}});
  }
  return Reply(number, kData, facts);
}

bool Afc::ReadDirectory(uint64_t number, const std::string& path) {
  std::string local;
  if (!Local(path, &local)) return Status(number, AFC_E_PERM_DENIED);
  DIR* folder = opendir(local.c_str());
  if (!folder) return Status(number, CodeOf(errno));
  std::string names;
  while (dirent* entry = readdir(folder)) {
    names += entry->d_name;
    names += '\0';
  }
  closedir(folder);
  return Reply(number, kData, names);
}

bool Afc::Open(uint64_t number, const std::string& data) {
  std::string local;
  if (!Local(TextAt(data, 8), &local)) return Status(number, AFC_E_PERM_DENIED);
  if (Uint64At(data, 0) != AFC_FOPEN_RDONLY) return Status(number, AFC_E_PERM_DENIED);
  int file = open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  struct stat info;
  if (file >= 0 && fstat(file, &info) == 0 && S_ISDIR(info.st_mode)) {
    close(file);
    return Status(number, AFC_E_OBJECT_IS_DIR);
  }
  if (file < 0) return Status(number, CodeOf(errno));
  uint64_t handle = next_handle_++;
  open_files_[handle] = file;
  open_paths_[handle] = TextAt(data, 8);
  file_read_(open_paths_[handle], 0);
  return Reply(number, kFileOpenResult, std::string(reinterpret_cast<const char*>(&handle), 8));
}

bool Afc::Read(uint64_t number, const std::string& data) {
  auto file = open_files_.find(Uint64At(data, 0));
  if (file == open_files_.end()) return Status(number, AFC_E_INVALID_ARG);
  uint64_t size = std::min<uint64_t>(Uint64At(data, 8), kMaxRead);
  if (!read_caps_.empty())
    size = std::min<uint64_t>(size, read_caps_[reads_++ % read_caps_.size()]);
  std::string piece(size, '\0');
  ssize_t n = read(file->second, &piece[0], piece.size());
  if (n < 0) return Status(number, CodeOf(errno));
  piece.resize(static_cast<size_t>(n));
  // Pulled out in the middle of a file: the client sees the connection end.
  if (!file_bytes_sent_(piece.size())) return false;
  if (!piece.empty()) file_read_(open_paths_[file->first], piece.size());
  return Reply(number, kData, piece);
}

}  // namespace standin
