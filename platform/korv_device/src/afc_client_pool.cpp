#include "afc_client_pool.h"

namespace korv {

AfcClientPool::Lease AfcClientPool::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty(); });
  afc_client_t client = idle_.back();
  idle_.pop_back();
  return Lease(this, client);
}

void AfcClientPool::Return(afc_client_t client) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(client);
  }
  returned_.notify_one();
}

}  // namespace korv
