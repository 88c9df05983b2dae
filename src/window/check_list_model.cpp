#include "window/check_list_model.h"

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

void CheckListModel::AppendRows(std::vector<Row> rows) {
  for (Row& row : rows) {
    if (row.checked) {
      ++checked_count_;
      checked_bytes_ += row.bytes;
    }
    rows_.push_back(std::move(row));
  }
  Reset(GetCount());
}

void CheckListModel::DeleteAllItems() {
  rows_.clear();
  checked_count_ = 0;
  checked_bytes_ = 0;
  Reset(0);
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
    value << icon_;
  } else {
    value = rows_[row].texts[column - 2];
  }
}

bool CheckListModel::SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) {
  if (column != 0) return false;
  StoreCheck(row, value.GetBool());
  return true;  // the list reports the change itself
}
