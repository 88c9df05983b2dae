// Owns a property list node and frees it, with all it holds, when it goes.
#ifndef TABFERRO_BASE_PLIST_HOLDER_H
#define TABFERRO_BASE_PLIST_HOLDER_H

#include <plist/plist.h>

#include <utility>

class PlistHolder {
 public:
  explicit PlistHolder(plist_t node = nullptr) : node_(node) {}
  ~PlistHolder() {
    if (node_) plist_free(node_);
  }
  PlistHolder(PlistHolder&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
  PlistHolder& operator=(PlistHolder&& other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  PlistHolder(const PlistHolder&) = delete;
  PlistHolder& operator=(const PlistHolder&) = delete;

  plist_t get() const { return node_; }
  // Read where a plain node is taken; the holder keeps it.
  operator plist_t() const { return node_; }  // NOLINT(google-explicit-constructor)

 private:
  plist_t node_;
};

#endif
