#include "export/export_item_tally.h"

#include "export/export_item_list.h"

ExportItemTally::ExportItemTally(const ExportItemList& list) {
  const size_t count = list.GetCount();
  item_of_.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // A Live Photo's video follows its picture and belongs to its item.
    const ExportItemInfo& item = list.Item(i);
    const bool companion =
        i > 0 && !item.pairs_with.empty() && item.pairs_with == list.Item(i - 1).path;
    item_of_.push_back(companion ? item_of_.back() : (item_of_.empty() ? 0 : item_of_.back() + 1));
  }
  const size_t items = item_of_.empty() ? 0 : item_of_.back() + 1;
  states_.assign(items, kNone);
  converted_.assign(items, false);
}

void ExportItemTally::Exported(size_t file, bool converted) {
  Record(file, kExported);
  if (converted) converted_[item_of_[file]] = true;
}

void ExportItemTally::AlreadyThere(size_t file) { Record(file, kAlreadyThere); }

void ExportItemTally::Failed(size_t file) { Record(file, kFailed); }

void ExportItemTally::Record(size_t file, State state) {
  State& current = states_[item_of_[file]];
  if (state > current) current = state;
}

ExportItemCounts ExportItemTally::Counts() const {
  ExportItemCounts counts;
  counts.items = states_.size();
  for (size_t i = 0; i < states_.size(); ++i) {
    counts.exported += states_[i] == kExported;
    counts.already_there += states_[i] == kAlreadyThere;
    counts.failed += states_[i] == kFailed;
    counts.converted += states_[i] == kExported && converted_[i];
  }
  return counts;
}
