// A tree the library returned, freed at the end of the scope.
#ifndef TABFERRO_TESTS_DEVICE_TREE_H
#define TABFERRO_TESTS_DEVICE_TREE_H

#include <plist/plist.h>

class Tree {
 public:
  explicit Tree(plist_t node = nullptr) : node_(node) {}
  ~Tree() {
    if (node_) plist_free(node_);
  }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;
  Tree(Tree&& other) : node_(other.node_) { other.node_ = nullptr; }
  plist_t get() const { return node_; }
  explicit operator bool() const { return node_ != nullptr; }

 private:
  plist_t node_;
};

#endif
