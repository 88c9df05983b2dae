#include "afc_file_access.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>

#include "parallel_for.h"
#include "usb_error_table.h"

namespace korv {

namespace {

constexpr size_t kChunk = 1 << 20;

std::string AfcPath(const std::string& path) { return "/" + path; }

// AFC answers a file's facts as a list of key, value, key, value, ...
// Symbolic links are neither files nor folders here: the media partition
// has none of its own.
bool ParseInfo(char** list, FileInfo* info) {
  std::string kind;
  FileInfo parsed;
  for (char** item = list; item && item[0] && item[1]; item += 2) {
    if (strcmp(item[0], "st_ifmt") == 0) kind = item[1];
    if (strcmp(item[0], "st_size") == 0) parsed.size = strtoull(item[1], nullptr, 10);
    if (strcmp(item[0], "st_mtime") == 0)  // nanoseconds
      parsed.mtime = static_cast<int64_t>(strtoull(item[1], nullptr, 10) / 1000000000ull);
  }
  if (kind != "S_IFREG" && kind != "S_IFDIR") return false;
  parsed.is_dir = kind == "S_IFDIR";
  if (parsed.is_dir) parsed.size = 0;
  *info = parsed;
  return true;
}

}  // namespace

AfcFileAccess::AfcFileAccess(std::unique_ptr<UsbConnection> connection)
    : connection_(std::move(connection)), pool_(connection_->afc()) {
  for (const std::string& text : connection_->problems()) AddProblem(text);
}

bool AfcFileAccess::Usable() {
  if (!lost_) return true;
  errno = lost_error_;
  return false;
}

bool AfcFileAccess::Fail(int error, const std::string& path) {
  UsbError mapped = UsbErrorTable::ForAfc(error);
  if (mapped.connection_lost) {
    if (!lost_) {
      // A connection that ends while usbmuxd still lists the device timed
      // out: the device is there but stopped answering. The first loss
      // decides, before any call sees the flag.
      int undecided = 0;
      lost_error_.compare_exchange_strong(
          undecided, connection_->StillListed() ? ETIMEDOUT : mapped.error_number);
    }
    if (!lost_.exchange(true)) {
      if (lost_error_ == ETIMEDOUT) mapped.message = "the device stopped answering";
      AddProblem(Describe() + ": " + mapped.message + " (at /" + path + "); nothing more was read");
    }
    errno = lost_error_;
    return false;
  }
  if (mapped.error_number != ENOENT && mapped.error_number != EISDIR) {
    // Not found and "is a folder" are answers, not faults; others are
    // listed once per kind, with the first path that had it.
    uint64_t bit = 1ull << std::min(std::max(error, 0), 63);
    if ((reported_.fetch_or(bit) & bit) == 0) AddProblem(mapped.message + " (at /" + path + ")");
  }
  errno = mapped.error_number;
  return false;
}

bool AfcFileAccess::SpaceInfo(uint64_t* total, uint64_t* available) {
  if (!Usable()) return false;
  char* total_text = nullptr;
  char* free_text = nullptr;
  AfcClientPool::Lease afc = pool_.Take();
  afc_error_t error = afc_get_device_info_key(afc.get(), "FSTotalBytes", &total_text);
  if (error == AFC_E_SUCCESS) error = afc_get_device_info_key(afc.get(), "FSFreeBytes", &free_text);
  bool ok = error == AFC_E_SUCCESS && total_text && free_text;
  if (ok) {
    *total = strtoull(total_text, nullptr, 10);
    *available = strtoull(free_text, nullptr, 10);
  }
  free(total_text);
  free(free_text);
  if (error != AFC_E_SUCCESS) Fail(error, "");
  return ok;
}

bool AfcFileAccess::DoStat(const std::string& path, FileInfo* info) {
  if (!Usable()) return false;
  return StatOn(pool_.Take().get(), path, info);
}

bool AfcFileAccess::StatOn(afc_client_t afc, const std::string& path, FileInfo* info) {
  char** list = nullptr;
  afc_error_t error = afc_get_file_info(afc, AfcPath(path).c_str(), &list);
  if (error != AFC_E_SUCCESS) return Fail(error, path);
  bool ok = ParseInfo(list, info);
  afc_dictionary_free(list);
  if (!ok) errno = ENOENT;
  return ok;
}

bool AfcFileAccess::DoListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                                 std::vector<std::string>* left_out) {
  if (!Usable()) return false;
  std::vector<FolderEntry> found;
  {
    AfcClientPool::Lease afc = pool_.Take();
    // Whatever AFC answers for a file, listing one fails, as for folders.
    FileInfo self;
    if (!StatOn(afc.get(), path, &self)) return false;
    if (!self.is_dir) {
      errno = ENOTDIR;
      return false;
    }
    char** names = nullptr;
    afc_error_t error = afc_read_directory(afc.get(), AfcPath(path).c_str(), &names);
    if (error != AFC_E_SUCCESS) return Fail(error, path);
    for (char** name = names; name && *name; ++name) {
      if (strcmp(*name, ".") == 0 || strcmp(*name, "..") == 0 || strchr(*name, '/')) continue;
      found.emplace_back();
      found.back().name = *name;
    }
    afc_dictionary_free(names);
  }
  // One request per entry: they wait for the device side by side.
  std::vector<char> present(found.size(), 0);
  ParallelFor(found.size(), Parallelism(), [&](size_t i) {
    if (lost_) return;  // a lost connection ends the list
    present[i] = DoStat(path.empty() ? found[i].name : path + "/" + found[i].name, &found[i].info);
  });
  // Gone meanwhile, or a link: left out.
  for (size_t i = 0; i < found.size(); ++i) {
    if (present[i]) {
      entries->push_back(std::move(found[i]));
    } else {
      left_out->push_back(std::move(found[i].name));
    }
  }
  return Usable();
}

bool AfcFileAccess::ReadUpTo(afc_client_t afc, uint64_t handle, char* buffer, size_t want,
                             size_t* got, const std::string& path) {
  *got = 0;
  while (*got < want) {
    uint32_t n = 0;
    uint32_t ask = static_cast<uint32_t>(std::min<size_t>(want - *got, kChunk));
    afc_error_t error = afc_file_read(afc, handle, buffer + *got, ask, &n);
    if (error != AFC_E_SUCCESS) return Fail(error, path);
    if (n == 0) break;
    *got += n;
  }
  return true;
}

bool AfcFileAccess::ReadOn(afc_client_t afc, const std::string& path, uint64_t offset,
                           uint64_t length, std::string* data) {
  uint64_t handle = 0;
  afc_error_t error = afc_file_open(afc, AfcPath(path).c_str(), AFC_FOPEN_RDONLY, &handle);
  if (error != AFC_E_SUCCESS) return Fail(error, path);
  bool ok = true;
  if (offset > 0) {
    error = afc_file_seek(afc, handle, static_cast<int64_t>(offset), SEEK_SET);
    if (error != AFC_E_SUCCESS) ok = Fail(error, path);
  }
  // Grown a chunk at a time: length may be far more than the file.
  while (ok && data->size() < length) {
    size_t start = data->size();
    size_t want = static_cast<size_t>(std::min<uint64_t>(length - start, kChunk));
    data->resize(start + want);
    size_t got = 0;
    ok = ReadUpTo(afc, handle, &(*data)[start], want, &got, path);
    data->resize(start + got);
    if (got < want) break;
  }
  if (!lost_) afc_file_close(afc, handle);
  return ok;
}

bool AfcFileAccess::DoReadFile(const std::string& path, uint64_t max_bytes, std::string* data) {
  if (!Usable()) return false;
  AfcClientPool::Lease afc = pool_.Take();
  const bool ok = ReadOn(afc.get(), path, 0, max_bytes, data);
  // Nothing read: an empty file, or a folder that AFC opened.
  FileInfo info;
  if (ok && data->empty() && max_bytes > 0 && (!StatOn(afc.get(), path, &info) || info.is_dir)) {
    errno = EISDIR;
    return false;
  }
  return ok;
}

bool AfcFileAccess::DoReadRange(const std::string& path, uint64_t offset, uint64_t length,
                                std::string* data) {
  if (!Usable()) return false;
  return ReadOn(pool_.Take().get(), path, offset, length, data);
}

bool AfcFileAccess::DoCopyToLocal(const std::string& path, const std::string& local,
                                  KorvProgressCallback callback, void* user,
                                  KorvDataCallback data) {
  if (!Usable()) return false;
  // The whole copy on one connection: stat, open, reads, close.
  AfcClientPool::Lease lease = pool_.Take();
  afc_client_t afc = lease.get();
  FileInfo info;
  if (!StatOn(afc, path, &info)) return false;
  if (info.is_dir) {
    errno = EISDIR;
    return false;
  }
  uint64_t handle = 0;
  afc_error_t error = afc_file_open(afc, AfcPath(path).c_str(), AFC_FOPEN_RDONLY, &handle);
  if (error != AFC_E_SUCCESS) return Fail(error, path);
  // As for device folders: created, never replacing a file, removed again
  // when the copy does not finish.
  int out = open(local.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (out < 0) {
    int local_error = errno;
    afc_file_close(afc, handle);
    errno = local_error;
    return false;
  }
  std::unique_ptr<char[]> buffer(new char[kChunk]);
  uint64_t done = 0;
  bool ok = true;
  int failure = 0;
  for (;;) {
    // One byte more than the size the device gave: an answer short of it
    // then says the file ends there, without asking once more. A device
    // may answer short anywhere else, and a file that grew is read on.
    const size_t want = done < info.size
                            ? static_cast<size_t>(std::min<uint64_t>(info.size - done + 1, kChunk))
                            : (done == info.size ? 1 : kChunk);
    uint32_t got = 0;
    error = afc_file_read(afc, handle, buffer.get(), static_cast<uint32_t>(want), &got);
    if (error != AFC_E_SUCCESS) {
      Fail(error, path);
      failure = errno;
      ok = false;
      break;
    }
    if (got == 0) break;
    if (data) data(buffer.get(), got, user);
    if (!WriteAll(out, buffer.get(), got)) {
      failure = errno;
      ok = false;
      break;
    }
    done += got;
    if (callback && callback(info.size, done, 0, user) == -1) {
      failure = ECANCELED;
      ok = false;
      break;
    }
    if (done == info.size && got < want) break;
  }
  if (!lost_) afc_file_close(afc, handle);
  const struct timespec mtime = {static_cast<time_t>(info.mtime), 0};
  return FinishLocalCopy(out, local, ok ? 0 : failure, done, mtime, callback, user);
}

}  // namespace korv
