// The rows of a content list with a check box: column 0 the check box,
// column 1 the category icon (the same for every row), then text columns.
// It keeps the count and total size of the ticked rows as they change, so
// the status hint never has to walk a list of thousands of rows.
#ifndef TABFERRO_WINDOW_CHECK_LIST_MODEL_H
#define TABFERRO_WINDOW_CHECK_LIST_MODEL_H

#include <wx/bitmap.h>
#include <wx/clntdata.h>
#include <wx/dataview.h>

#include <memory>
#include <vector>

class CheckListModel : public wxDataViewVirtualListModel {
 public:
  struct Row {
    bool checked = false;
    unsigned long long bytes = 0;
    std::vector<wxString> texts;  // columns 2, 3, ...
    std::unique_ptr<wxClientData> data;
  };

  explicit CheckListModel(unsigned text_columns);

  // The model behind a list made with CheckListModel::Attach.
  static CheckListModel* Of(wxDataViewCtrl* list);
  // Gives list a new model and returns it (the list owns it).
  static CheckListModel* Attach(wxDataViewCtrl* list, unsigned text_columns);

  void SetIcon(const wxBitmap& icon) { icon_ = icon; }
  const wxBitmap& icon() const { return icon_; }
  void AppendRows(std::vector<Row> rows);
  void DeleteAllItems();

  unsigned int GetCount() const override { return static_cast<unsigned>(rows_.size()); }
  bool IsChecked(unsigned row) const { return rows_[row].checked; }
  // Reports the change to the list (a value-changed event) when it is one.
  void SetChecked(unsigned row, bool checked);
  const wxString& Text(unsigned row, unsigned column) const { return rows_[row].texts[column - 2]; }
  wxClientData* Data(unsigned row) const { return rows_[row].data.get(); }
  int checked_count() const { return checked_count_; }
  unsigned long long checked_bytes() const { return checked_bytes_; }

  unsigned int GetColumnCount() const override { return 2 + text_columns_; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;

 private:
  bool StoreCheck(unsigned row, bool checked);

  unsigned text_columns_;
  wxBitmap icon_;
  std::vector<Row> rows_;
  int checked_count_ = 0;
  unsigned long long checked_bytes_ = 0;
};

#endif
