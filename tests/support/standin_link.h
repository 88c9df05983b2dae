// The cable between a stand-in device and this computer, as far as speed
// goes: what the device sends passes at most a number of bytes a second,
// one piece after another, however many connections it is sent on.
#ifndef TABFERRO_TESTS_STANDIN_LINK_H
#define TABFERRO_TESTS_STANDIN_LINK_H

#include <stdint.h>

#include <chrono>
#include <mutex>

namespace standin {

class Link {
 public:
  // 0: no limit.
  explicit Link(uint64_t bytes_per_second) : bytes_per_second_(bytes_per_second) {}
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;

  // Waits until size more bytes have passed, after everything that was
  // given to the link before them.
  void Carry(uint64_t size);

 private:
  const uint64_t bytes_per_second_;
  std::mutex mutex_;
  // When the link has passed everything given to it so far.
  std::chrono::steady_clock::time_point free_at_;
};

}  // namespace standin

#endif
