// How the library reaches the files of one device. Readers and exports go
// through this interface only, so a folder on this computer and AFC over USB
// differ in nothing but their FileAccess. Every public call takes a
// device path and refuses one that would leave the device root: the check
// lives here, once, and the transports see canonical paths only. Calls may
// come from several threads at once (lists are read beside an export).
//
// Paths here are the device's own bytes; the escaped ones of the lists
// (Utf8Text::EscapePath) are turned back where they come in (MediaDevice).
#ifndef KORV_DEVICE_FILE_ACCESS_H
#define KORV_DEVICE_FILE_ACCESS_H

#include <korv_device/korv_device.h>
#include <stdint.h>
#include <time.h>

#include <mutex>
#include <string>
#include <vector>

namespace korv {

struct FileInfo {
  bool is_dir = false;
  bool is_link = false;  // a symbolic link (to a file or folder of the device)
  uint64_t size = 0;
  int64_t mtime = 0;  // seconds since the epoch
};

struct FolderEntry {
  std::string name;
  FileInfo info;
};

class FileAccess {
 public:
  virtual ~FileAccess() {}

  bool Stat(const std::string& path, FileInfo* info);
  bool IsDir(const std::string& path);
  bool IsFile(const std::string& path);
  // The entries of a folder, sorted by name, without "." and "..". What is
  // neither a file nor a folder of the device (a FIFO, a link that leads
  // nowhere or out of the device, an entry gone meanwhile) is left out;
  // left_out, when given, gets the names of those.
  bool ListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                  std::vector<std::string>* left_out = nullptr);
  // The first max_bytes bytes of a file (all of it when shorter).
  bool ReadFile(const std::string& path, uint64_t max_bytes, std::string* data);
  // Up to length bytes from offset on (fewer only at the file's end), so
  // that a picture's head can be read without the rest of it.
  bool ReadRange(const std::string& path, uint64_t offset, uint64_t length, std::string* data);
  // Copies a device file to a local file, calling back after every chunk
  // (state 0) and once at the end (state 1); the callback's -1 stops it. The
  // local file is created, never replaced (a file already there makes the
  // copy fail and stays as it was), and removed again when the copy fails or
  // is stopped. On failure errno says why where it can (ENOENT: not on the
  // device). The local file takes the device file's modification time;
  // data, when given, sees every piece read before it is written.
  bool CopyToLocal(const std::string& path, const std::string& local, KorvProgressCallback callback,
                   void* user, KorvDataCallback data = nullptr);
  // The path of a device file on this computer, or "" for a transport
  // whose files are not local (libgpod and SQLite need local files).
  std::string LocalPath(const std::string& path);
  // Size and free space of the device's storage.
  virtual bool SpaceInfo(uint64_t* total, uint64_t* available) = 0;
  // A short text for messages: the folder, the device identifier.
  virtual std::string Describe() const = 0;
  // How many calls are worth making at once: more than one where each
  // waits on a round trip to the device and several connections share
  // the wait.
  virtual unsigned Parallelism() const { return 1; }
  // What went wrong on the way to the device (a lost connection), beside
  // what the readers report; each text once.
  std::vector<std::string> Problems();

 protected:
  // Writes all of data to a local file, going on after interruptions.
  static bool WriteAll(int fd, const char* data, size_t size);
  // Ends a copy into a local file: gives it the modification time mtime
  // (unless 0) and closes it; when failure is not 0, or that fails, removes the file and
  // leaves the cause in errno; otherwise tells the callback the copy is
  // finished.
  static bool FinishLocalCopy(int out, const std::string& local, int failure, uint64_t done,
                              const struct timespec& mtime, KorvProgressCallback callback,
                              void* user);

  // The same operations on canonical device paths ("" is the root).
  virtual bool DoStat(const std::string& path, FileInfo* info) = 0;
  virtual bool DoListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                            std::vector<std::string>* left_out) = 0;
  virtual bool DoReadFile(const std::string& path, uint64_t max_bytes, std::string* data) = 0;
  virtual bool DoReadRange(const std::string& path, uint64_t offset, uint64_t length,
                           std::string* data) = 0;
  virtual bool DoCopyToLocal(const std::string& path, const std::string& local,
                             KorvProgressCallback callback, void* user, KorvDataCallback data) = 0;
  virtual std::string DoLocalPath(const std::string& path) = 0;
  void AddProblem(const std::string& text);

 private:
  std::mutex problems_mutex_;
  std::vector<std::string> problems_;
};

}  // namespace korv

#endif
