#include "export/slot_limit.h"

SlotLimit::Held::Held(SlotLimit& limit) : limit_(limit) {
  std::unique_lock<std::mutex> lock(limit_.mutex_);
  limit_.released_.wait(lock, [this] { return limit_.free_ > 0; });
  --limit_.free_;
}

SlotLimit::Held::~Held() {
  {
    std::lock_guard<std::mutex> lock(limit_.mutex_);
    ++limit_.free_;
  }
  limit_.released_.notify_one();
}
