// The AFC connections of one device, each lent to one thread at a time. A
// connection answers its requests one after another, and a file is read on
// the connection it was opened on: threads sharing one would wait for each
// other's transfers. Several connections let their round trips overlap, so
// the cable carries one connection's data while others wait for answers.
#ifndef KORV_DEVICE_AFC_CLIENT_POOL_H
#define KORV_DEVICE_AFC_CLIENT_POOL_H

#include <libimobiledevice/afc.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace korv {

class AfcClientPool {
 public:
  // clients: at least one; they stay their owner's.
  explicit AfcClientPool(const std::vector<afc_client_t>& clients) : idle_(clients) {
    size_ = clients.size();
  }
  AfcClientPool(const AfcClientPool&) = delete;
  AfcClientPool& operator=(const AfcClientPool&) = delete;

  // One connection, the thread's alone until the lease goes.
  class Lease {
   public:
    Lease(Lease&& other) : pool_(other.pool_), client_(other.client_) { other.pool_ = nullptr; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
      if (pool_) pool_->Return(client_);
    }
    afc_client_t get() const { return client_; }

   private:
    friend class AfcClientPool;
    Lease(AfcClientPool* pool, afc_client_t client) : pool_(pool), client_(client) {}
    AfcClientPool* pool_;
    afc_client_t client_;
  };

  // Waits until a connection is free.
  Lease Take();
  size_t size() const { return size_; }

 private:
  void Return(afc_client_t client);

  size_t size_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<afc_client_t> idle_;
};

}  // namespace korv

#endif
