// The rows of a content list with a check box: column 0 the check box,
// column 1 an icon (the category's, or one of a few kinds the row names),
// then text columns.
// It keeps the count and total size of the ticked rows as they change, so
// the status hint never has to walk a list of thousands of rows, and the
// order a header click chose, which every new set of rows then follows.
#ifndef TABFERRO_WINDOW_CHECK_LIST_MODEL_H
#define TABFERRO_WINDOW_CHECK_LIST_MODEL_H

#include <wx/bitmap.h>
#include <wx/clntdata.h>
#include <wx/dataview.h>

#include <memory>
#include <vector>

#include "window/row_texts.h"

class CheckListModel : public wxDataViewVirtualListModel {
 public:
  // How a text column compares when the list is sorted by it.
  enum class SortKind { kText, kDuration, kBytes };

  // Texts of columns 2, 3, ...
  using Texts = RowTexts;

  // A row's texts and data are never changed once made: the saved copy that
  // filter and search rebuild the list from shares them rather than copying.
  struct Row {
    bool checked = false;
    unsigned long long bytes = 0;
    unsigned char icon = 0;  // which of the model's icons
    std::shared_ptr<const Texts> texts;
    std::shared_ptr<const wxClientData> data;
  };

  explicit CheckListModel(unsigned text_columns);

  // A play time as the lists show it ("1:02:03") in seconds; a text
  // without numbers gives 0.
  static unsigned long long SecondsOf(const wxString& text);

  // The model behind a list made with CheckListModel::Attach.
  static CheckListModel* Of(wxDataViewCtrl* list);
  // Gives list a new model and returns it (the list owns it).
  static CheckListModel* Attach(wxDataViewCtrl* list, unsigned text_columns);

  // One icon for every row.
  void SetIcon(const wxBitmap& icon) { icons_ = {icon}; }
  // Icons by the rows' icon numbers; a number past the last shows the first.
  void SetIcons(std::vector<wxBitmap> icons) { icons_ = std::move(icons); }
  void AppendRows(std::vector<Row> rows);
  // Replaces every row at once: the list is rebuilt once, not row by row.
  void SetRows(std::vector<Row> rows);
  // Empties the list and forgets the chosen order: a list filled anew (a
  // category opened) shows its own order, a playlist's for one.
  void DeleteAllItems();

  // Sort kinds of the text columns, from column 2 on (text by default).
  void SetSortKinds(std::vector<SortKind> kinds) { sort_kinds_ = std::move(kinds); }
  // Sorts by a text column; sorting by the same column again reverses.
  void SortByColumn(unsigned column);
  // The column the rows are sorted by, or -1 for the order they came in.
  int sort_column() const { return sort_column_; }
  bool sort_ascending() const { return sort_ascending_; }

  unsigned int GetCount() const override { return static_cast<unsigned>(rows_.size()); }
  bool IsChecked(unsigned row) const { return rows_[row].checked; }
  // Reports the change to the list (a value-changed event) when it is one.
  void SetChecked(unsigned row, bool checked);
  wxString Text(unsigned row, unsigned column) const { return rows_[row].texts->Text(column - 2); }
  const wxClientData* Data(unsigned row) const { return rows_[row].data.get(); }
  const Row& RowAt(unsigned row) const { return rows_[row]; }
  // Shows new texts and data in a row (its check and size stay).
  void ReplaceRow(unsigned row, std::shared_ptr<const Texts> texts,
                  std::shared_ptr<const wxClientData> data);
  // Sorts again by the chosen column after rows were replaced.
  void SortAgain();
  int checked_count() const { return checked_count_; }
  unsigned long long checked_bytes() const { return checked_bytes_; }

  unsigned int GetColumnCount() const override { return 2 + text_columns_; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int column) const override;
  bool SetValueByRow(const wxVariant& value, unsigned int row, unsigned int column) override;

 private:
  bool StoreCheck(unsigned row, bool checked);
  void AddRows(std::vector<Row>& rows);
  void Sort();
  SortKind KindOf(unsigned column) const;

  unsigned text_columns_;
  std::vector<wxBitmap> icons_;
  std::vector<Row> rows_;
  std::vector<unsigned> arrival_;  // each row's place in the order it came in
  std::vector<SortKind> sort_kinds_;
  int sort_column_ = -1;
  bool sort_ascending_ = true;
  int checked_count_ = 0;
  unsigned long long checked_bytes_ = 0;
};

#endif
