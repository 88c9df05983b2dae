// The texts of one content row (title, time, size, genre, artist, album) in
// UTF-8, in one block: a list of twenty thousand rows would otherwise hold
// six strings, and six allocations, for each of them.
#ifndef TABFERRO_WINDOW_ROW_TEXTS_H
#define TABFERRO_WINDOW_ROW_TEXTS_H

#include <wx/string.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

class RowTexts {
 public:
  // The texts in column order; they may hold any bytes, NULs included.
  RowTexts(std::initializer_list<std::string_view> texts);

  size_t size() const { return count_; }
  std::string_view Utf8(size_t index) const;
  wxString Text(size_t index) const;

 private:
  uint32_t End(size_t index) const;

  uint32_t count_ = 0;
  // Where each text ends (count_ numbers), then the texts one after another.
  std::string block_;
};

#endif
