// A device's media partition over USB: AFC through usbmuxd. Once the
// connection is lost every later call fails at once, with ENODEV when the
// cable was pulled and ETIMEDOUT when the device stopped answering, instead
// of waiting on the device again, so a list read or an export of thousands
// of files ends quickly; the loss is one of the problems.
#ifndef KORV_DEVICE_AFC_FILE_ACCESS_H
#define KORV_DEVICE_AFC_FILE_ACCESS_H

#include <atomic>
#include <memory>

#include "afc_client_pool.h"
#include "file_access.h"
#include "usb_connection.h"

namespace korv {

class AfcFileAccess : public FileAccess {
 public:
  explicit AfcFileAccess(std::unique_ptr<UsbConnection> connection);

  bool lost() const { return lost_; }
  bool SpaceInfo(uint64_t* total, uint64_t* available) override;
  std::string Describe() const override { return connection_->udid(); }
  unsigned Parallelism() const override { return static_cast<unsigned>(pool_.size()); }

 protected:
  bool DoStat(const std::string& path, FileInfo* info) override;
  bool DoListFolder(const std::string& path, std::vector<FolderEntry>* entries,
                    std::vector<std::string>* left_out) override;
  bool DoReadFile(const std::string& path, uint64_t max_bytes, std::string* data) override;
  bool DoReadRange(const std::string& path, uint64_t offset, uint64_t length,
                   std::string* data) override;
  bool DoCopyToLocal(const std::string& path, const std::string& local,
                     KorvProgressCallback callback, void* user, KorvDataCallback data) override;
  std::string DoLocalPath(const std::string&) override { return std::string(); }

 private:
  // false with the loss's errno once the connection is lost.
  bool Usable();
  // Maps an AFC error (errno, the lost flag, the problems); returns false.
  bool Fail(int error, const std::string& path);
  // DoStat on a connection the caller holds.
  bool StatOn(afc_client_t afc, const std::string& path, FileInfo* info);
  // Reads up to want bytes of an open file; fewer only at its end.
  bool ReadUpTo(afc_client_t afc, uint64_t handle, char* buffer, size_t want, size_t* got,
                const std::string& path);
  // Up to length bytes of a file from offset on into data (fewer only at
  // its end), on a connection the caller holds.
  bool ReadOn(afc_client_t afc, const std::string& path, uint64_t offset, uint64_t length,
              std::string* data);

  std::unique_ptr<UsbConnection> connection_;
  AfcClientPool pool_;
  std::atomic<bool> lost_{false};
  std::atomic<int> lost_error_{0};     // the errno of the loss, set before lost_
  std::atomic<uint64_t> reported_{0};  // AFC errors already among the problems
};

}  // namespace korv

#endif
