// AFC of a stand-in device, on one connection: 40-byte packets
// ("CFA6LPAA", lengths, number, operation) and the operations that read a
// media partition (list, file facts, device facts, open, read, seek, close).
// Anything that would change the device is refused.
#ifndef TABFERRO_TESTS_STANDIN_AFC_H
#define TABFERRO_TESTS_STANDIN_AFC_H

#include <stdint.h>

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "standin_link.h"

namespace standin {

class Afc {
 public:
  // file_bytes_sent is told of every piece of a file before it goes out
  // and answers false once the device has been pulled out; file_read of
  // every file opened (bytes 0) and every piece sent, by device path, for
  // counting what reading each file cost. in_flight
  // counts the requests being answered on every connection; most_in_flight
  // keeps its highest value. read_caps: see Device. Every answer passes
  // link, which the device's other connections share.
  Afc(int fd, const std::string& root, uint32_t answer_delay_us, std::vector<uint32_t> read_caps,
      Link& link, std::function<bool(uint64_t)> file_bytes_sent,
      std::function<void(const std::string& path, uint64_t bytes)> file_read,
      std::atomic<int>& in_flight, std::atomic<int>& most_in_flight)
      : fd_(fd),
        root_(root),
        answer_delay_us_(answer_delay_us),
        read_caps_(std::move(read_caps)),
        link_(link),
        file_bytes_sent_(std::move(file_bytes_sent)),
        file_read_(std::move(file_read)),
        in_flight_(in_flight),
        most_in_flight_(most_in_flight) {}
  ~Afc();
  // Answers packets until the client hangs up or the device is pulled out.
  void Serve();

 private:
  // The local path of a device path; false for one that would leave root.
  bool Local(const std::string& device_path, std::string* local) const;
  bool Reply(uint64_t number, uint64_t operation, const std::string& data);
  bool Status(uint64_t number, uint64_t code);
  bool Handle(uint64_t number, uint64_t operation, const std::string& data);
  bool FileInfo(uint64_t number, const std::string& path);
  bool ReadDirectory(uint64_t number, const std::string& path);
  bool Open(uint64_t number, const std::string& data);
  bool Read(uint64_t number, const std::string& data);

  int fd_;
  std::string root_;
  uint32_t answer_delay_us_;
  std::vector<uint32_t> read_caps_;
  size_t reads_ = 0;  // answered on this connection
  Link& link_;
  std::function<bool(uint64_t)> file_bytes_sent_;
  std::function<void(const std::string& path, uint64_t bytes)> file_read_;
  std::atomic<int>& in_flight_;
  std::atomic<int>& most_in_flight_;
  std::map<uint64_t, int> open_files_;
  std::map<uint64_t, std::string> open_paths_;  // as the client named them
  uint64_t next_handle_ = 1;
};

}  // namespace standin

#endif
