#include "window/check_list_model.h"

#include <algorithm>
#include <numeric>

unsigned long long CheckListModel::SecondsOf(const wxString& text) {
  unsigned long long total = 0;
  unsigned long long part = 0;
  for (wxUniChar c : text) {
    if (c >= '0' && c <= '9') {
      part = part * 10 + (c - '0');
    } else if (c == ':') {
      total = (total + part) * 60;
      part = 0;
    }
  }
  return total + part;
}

CheckListModel::CheckListModel(unsigned text_columns)
    : wxDataViewVirtualListModel(0), text_columns_(text_columns) {}

CheckListModel* CheckListModel::Of(wxDataViewCtrl* list) {
  return static_cast<CheckListModel*>(list->GetModel());
}

CheckListModel* CheckListModel::Attach(wxDataViewCtrl* list, unsigned text_columns) {
  CheckListModel* model = new CheckListModel(text_columns);
  list->AssociateModel(model);
  model->DecRef();
  return model;
}

void CheckListModel::AddRows(std::vector<Row>& rows) {
  rows_.reserve(rows_.size() + rows.size());
  for (Row& row : rows) {
    if (row.checked) {
      ++checked_count_;
      checked_bytes_ += row.bytes;
    }
    arrival_.push_back(static_cast<unsigned>(arrival_.size()));
    rows_.push_back(std::move(row));
  }
  Sort();
}

void CheckListModel::AppendRows(std::vector<Row> rows) {
  AddRows(rows);
  Reset(GetCount());
}

void CheckListModel::SetRows(std::vector<Row> rows) {
  rows_.clear();
  arrival_.clear();
  checked_count_ = 0;
  checked_bytes_ = 0;
  AddRows(rows);
  Reset(GetCount());
}

void CheckListModel::DeleteAllItems() {
  sort_column_ = -1;
  sort_ascending_ = true;
  SetRows({});
}

CheckListModel::SortKind CheckListModel::KindOf(unsigned column) const {
  const unsigned index = column - 2;
  return index < sort_kinds_.size() ? sort_kinds_[index] : SortKind::kText;
}

void CheckListModel::SortByColumn(unsigned column) {
  if (column < 2 || column >= GetColumnCount()) return;
  if (sort_column_ == static_cast<int>(column)) {
    sort_ascending_ = !sort_ascending_;
  } else {
    sort_column_ = static_cast<int>(column);
    sort_ascending_ = true;
  }
  Sort();
  Reset(GetCount());
}

// Equal keys keep the order the rows came in, whichever the direction.
void CheckListModel::Sort() {
  if (sort_column_ < 0 || rows_.size() < 2) return;
  const unsigned text = static_cast<unsigned>(sort_column_) - 2;
  const SortKind kind = KindOf(static_cast<unsigned>(sort_column_));
  // Each row's key is made once, not at every comparison.
  std::vector<unsigned long long> numbers;
  std::vector<wxString> words;
  if (kind == SortKind::kText) {
    words.reserve(rows_.size());
    for (const Row& row : rows_) words.push_back(row.texts->Text(text));
  } else {
    numbers.reserve(rows_.size());
    for (const Row& row : rows_) {
      numbers.push_back(kind == SortKind::kBytes ? row.bytes : SecondsOf(row.texts->Text(text)));
    }
  }
  std::vector<unsigned> order(rows_.size());
  std::iota(order.begin(), order.end(), 0u);
  const bool ascending = sort_ascending_;
  std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
    int result = 0;
    if (kind == SortKind::kText) {
      result = words[a].CmpNoCase(words[b]);
    } else if (numbers[a] != numbers[b]) {
      result = numbers[a] < numbers[b] ? -1 : 1;
    }
    if (result != 0) return ascending ? result < 0 : result > 0;
    return arrival_[a] < arrival_[b];
  });
  std::vector<Row> sorted;
  std::vector<unsigned> arrival;
  sorted.reserve(rows_.size());
  arrival.reserve(rows_.size());
  for (unsigned i : order) {
    sorted.push_back(std::move(rows_[i]));
    arrival.push_back(arrival_[i]);
  }
  rows_ = std::move(sorted);
  arrival_ = std::move(arrival);
}

void CheckListModel::ReplaceRow(unsigned row, std::shared_ptr<const Texts> texts,
                                std::shared_ptr<const wxClientData> data) {
  rows_[row].texts = std::move(texts);
  rows_[row].data = std::move(data);
  RowChanged(row);
}

void CheckListModel::SortAgain() {
  if (sort_column_ < 0) return;
  Sort();
  Reset(GetCount());
}

bool CheckListModel::StoreCheck(unsigned row, bool checked) {
  if (rows_[row].checked == checked) return false;
  rows_[row].checked = checked;
  checked_count_ += checked ? 1 : -1;
  if (checked) {
    checked_bytes_ += rows_[row].bytes;
  } else {
    checked_bytes_ -= rows_[row].bytes;
  }
  return true;
}

void CheckListModel::SetChecked(unsigned row, bool checked) {
  if (StoreCheck(row, checked)) RowValueChanged(row, 0);
}

wxString CheckListModel::GetColumnType(unsigned int column) const {
  if (column == 0) return "bool";
  if (column == 1) return "wxBitmap";
  return "string";
}

void CheckListModel::GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const {
  if (column == 0) {
    value = rows_[row].checked;
  } else if (column == 1) {
    const unsigned icon = rows_[row].icon < icons_.size() ? rows_[row].icon : 0;
    value << (icons_.empty() ? wxBitmap() : icons_[icon]);
  } else {
    value = Text(row, column);
  }
}

bool CheckListModel::SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) {
  if (column != 0) return false;
  StoreCheck(row, value.GetBool());
  return true;  // the list reports the change itself
}
