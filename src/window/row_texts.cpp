#include "window/row_texts.h"

#include <cstring>

RowTexts::RowTexts(std::initializer_list<std::string_view> texts)
    : count_(static_cast<uint32_t>(texts.size())) {
  size_t length = 0;
  for (std::string_view text : texts) length += text.size();
  block_.reserve(count_ * sizeof(uint32_t) + length);
  block_.resize(count_ * sizeof(uint32_t));
  uint32_t end = 0;
  size_t index = 0;
  for (std::string_view text : texts) {
    end += static_cast<uint32_t>(text.size());
    std::memcpy(&block_[index++ * sizeof(uint32_t)], &end, sizeof end);
    block_.append(text);
  }
}

uint32_t RowTexts::End(size_t index) const {
  uint32_t end = 0;
  std::memcpy(&end, block_.data() + index * sizeof(uint32_t), sizeof end);
  return end;
}

std::string_view RowTexts::Utf8(size_t index) const {
  if (index >= count_) return std::string_view();
  const uint32_t begin = index == 0 ? 0 : End(index - 1);
  return std::string_view(block_.data() + count_ * sizeof(uint32_t) + begin, End(index) - begin);
}

wxString RowTexts::Text(size_t index) const {
  const std::string_view text = Utf8(index);
  return wxString::FromUTF8(text.data(), text.size());
}
