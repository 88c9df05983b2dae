// The items of one export, in export order; owns them.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_LIST_H
#define TABFERRO_EXPORT_EXPORT_ITEM_LIST_H

#include <memory>
#include <vector>

#include "export/export_item_info.h"

class ExportItemList {
 public:
  void Add(ExportItemInfo* item) { items_.emplace_back(item); }
  size_t GetCount() const { return items_.size(); }
  bool IsEmpty() const { return items_.empty(); }
  ExportItemInfo& Item(size_t index) const { return *items_[index]; }
  void Clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<ExportItemInfo>> items_;
};

#endif
