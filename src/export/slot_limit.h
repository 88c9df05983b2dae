// Lets at most a given number of threads into a stretch of work at once;
// the others wait their turn. The export copies on as many threads as the
// device has connections, but a picture's conversion needs a core and
// about 120 MB: more conversions than cores would only share them.
#ifndef TABFERRO_EXPORT_SLOT_LIMIT_H
#define TABFERRO_EXPORT_SLOT_LIMIT_H

#include <condition_variable>
#include <cstddef>
#include <mutex>

class SlotLimit {
 public:
  // Holds a slot while it lives, waiting for one first.
  class Held {
   public:
    explicit Held(SlotLimit& limit);
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    SlotLimit& limit_;
  };

  explicit SlotLimit(size_t slots) : free_(slots < 1 ? 1 : slots) {}
  SlotLimit(const SlotLimit&) = delete;
  SlotLimit& operator=(const SlotLimit&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  size_t free_;
};

#endif
