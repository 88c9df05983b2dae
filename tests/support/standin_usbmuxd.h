// usbmuxd as libusbmuxd talks to it, with stand-in iOS devices behind it:
// the device list, pair records, and connections to a device's lockdownd
// and AFC ports. Runs on its own threads until destroyed; point
// USBMUXD_SOCKET_ADDRESS at "UNIX:" + the socket path to use it.
#ifndef TABFERRO_TESTS_STANDIN_USBMUXD_H
#define TABFERRO_TESTS_STANDIN_USBMUXD_H

#include <plist/plist.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "standin_device.h"
#include "standin_link.h"

namespace standin {

class Usbmuxd {
 public:
  explicit Usbmuxd(const std::string& socket_path);
  ~Usbmuxd();
  Usbmuxd(const Usbmuxd&) = delete;
  Usbmuxd& operator=(const Usbmuxd&) = delete;

  bool ready() const { return ready_; }
  // Plugs a device in; answers its usbmuxd number.
  int Attach(const Device& device);
  // Pulls it out: no longer listed, and every connection to it is cut.
  void Unplug(int id);
  // Lets the device fail once AFC has sent this many more bytes of files.
  void FaultAfter(int id, uint64_t bytes, Fault fault);
  // Bytes of files AFC has sent, for every device.
  uint64_t file_bytes_sent() const { return file_bytes_sent_; }
  // The most AFC requests that were being answered at one time.
  int most_afc_requests_at_once() const { return most_afc_requests_; }
  // What reading each file cost, by the path the client opened it by.
  struct FileReads {
    int opens = 0;
    uint64_t bytes = 0;
  };
  std::map<std::string, FileReads> file_reads() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return file_reads_;
  }

 private:
  struct Plugged {
    Device device;
    // Shared by every connection to the device, made when it is plugged in.
    std::shared_ptr<Link> link;
    bool gone = false;
    uint64_t sent = 0;
    std::vector<int> connections;
  };

  void Accept();
  void Serve(int client);
  // Answers one request; a connection to a device then carries the
  // device's side until it ends. False when the client is done.
  bool Answer(int client, uint32_t tag, plist_t request);
  bool Reply(int client, uint32_t tag, plist_t reply);
  bool Result(int client, uint32_t tag, int number);
  void Tunnel(int client, int id, uint16_t port);
  // Counts file bytes for a device; false once it is gone. A stalled
  // device's server waits here until the device is pulled out or the
  // stand-in ends.
  bool Sent(int id, uint64_t bytes);

  int listener_ = -1;
  bool ready_ = false;
  std::thread acceptor_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> file_bytes_sent_{0};
  std::atomic<int> afc_requests_{0};
  std::atomic<int> most_afc_requests_{0};

  mutable std::mutex mutex_;
  std::map<std::string, FileReads> file_reads_;
  std::condition_variable gone_;
  std::map<int, Plugged> devices_;
  std::vector<int> clients_;
  std::vector<std::thread> servers_;
  int next_id_ = 1;
};

}  // namespace standin

#endif
