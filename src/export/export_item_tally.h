// Counts an export's outcome per item while it runs: the files of one item
// (a Live Photo's picture and video) make one item, which failed when any
// of its files failed and was exported when any of them is new.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_TALLY_H
#define TABFERRO_EXPORT_EXPORT_ITEM_TALLY_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "export/export_item_counts.h"

class ExportItemList;

class ExportItemTally {
 public:
  explicit ExportItemTally(const ExportItemList& list);

  // file: the index in the list.
  void Exported(size_t file, bool converted);
  void AlreadyThere(size_t file);
  void Failed(size_t file);

  // The item file belongs to, from 0.
  size_t ItemOf(size_t file) const { return item_of_[file]; }
  ExportItemCounts Counts() const;

 private:
  // The worst outcome wins: a failed file fails its item.
  enum State : uint8_t { kNone, kAlreadyThere, kExported, kFailed };
  void Record(size_t file, State state);

  std::vector<size_t> item_of_;
  std::vector<State> states_;
  std::vector<bool> converted_;
};

#endif
