// A device whose files are a folder on this computer: a mounted iPod, an iOS
// media partition mounted with ifuse, or a copy of one.
#ifndef KORV_DEVICE_FOLDER_FILE_ACCESS_H
#define KORV_DEVICE_FOLDER_FILE_ACCESS_H

#include <sys/stat.h>

#include "file_access.h"

namespace korv {

class FolderFileAccess : public FileAccess {
 public:
  // chunk_delay_ms slows every copied chunk down (simulated devices).
  explicit FolderFileAccess(const std::string& root, int chunk_delay_ms = 0);
  ~FolderFileAccess() override;

  bool ok() const { return root_fd_ >= 0; }
  bool SpaceInfo(uint64_t* total, uint64_t* available) override;
  std::string Describe() const override { return root_; }

 protected:
  bool DoStat(const std::string& path, FileInfo* info) override;
  bool DoListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                    std::vector<std::string>* left_out) override;
  bool DoReadFile(const std::string& path, uint64_t max_bytes, std::string* data) override;
  bool DoReadRange(const std::string& path, uint64_t offset, uint64_t length,
                   std::string* data) override;
  bool DoCopyToLocal(const std::string& path, const std::string& local,
                     KorvProgressCallback callback, void* user, KorvDataCallback data) override;
  std::string DoLocalPath(const std::string& path) override;

 private:
  // Opens a file or folder below the root; symbolic links that lead out
  // of the root are refused like ".." segments, and so is anything that
  // is neither a file nor a folder (errno EINVAL). st, when given, gets
  // what the open found.
  int OpenBeneath(const std::string& path, int flags, struct stat* st = nullptr);
  // Opens a file (not a folder: errno EISDIR) below the root for reading.
  int OpenFileBeneath(const std::string& path, struct stat* st);
  // The same for anything below the root; only for O_PATH, which never
  // waits on what it opens.
  int OpenAny(const std::string& path, int flags);

  std::string root_;       // as given
  std::string real_root_;  // symbolic links resolved
  int root_fd_ = -1;
  int chunk_delay_ms_;
};

}  // namespace korv

#endif
