#include "standin_link.h"

#include <algorithm>
#include <thread>

namespace standin {

void Link::Carry(uint64_t size) {
  if (bytes_per_second_ == 0 || size == 0) return;
  const auto duration = std::chrono::nanoseconds(
      static_cast<int64_t>(static_cast<unsigned __int128>(size) * 1000000000u / bytes_per_second_));
  std::chrono::steady_clock::time_point passed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An idle link saves nothing up for later.
    free_at_ = std::max(free_at_, std::chrono::steady_clock::now()) + duration;
    passed = free_at_;
  }
  std::this_thread::sleep_until(passed);
}

}  // namespace standin
