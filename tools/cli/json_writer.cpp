#include "json_writer.h"

#include <cstdio>

#include "terminal_text.h"

namespace {

void AppendEscape(std::string& out, uint32_t c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
  out += buffer;
}

// Decodes one UTF-8 sequence at text[i]; advances i. Invalid bytes give
// U+FFFD, one byte at a time.
uint32_t Decode(const std::string& text, size_t& i) {
  const unsigned char first = static_cast<unsigned char>(text[i]);
  int length = first < 0x80         ? 1
               : (first >> 5) == 6  ? 2
               : (first >> 4) == 14 ? 3
               : (first >> 3) == 30 ? 4
                                    : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  uint32_t c = length == 1 ? first : first & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    const unsigned char next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (next & 0x3F);
  }
  static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return c;
}

}  // namespace

std::string JsonWriter::Quote(const std::string& utf8) {
  std::string out = "\"";
  size_t i = 0;
  while (i < utf8.size()) {
    const size_t start = i;
    const uint32_t c = Decode(utf8, i);
    if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (TerminalText::IsUnsafe(c)) {
      AppendEscape(out, c);
    } else if (c == 0xFFFD && utf8.compare(start, 3, "\xEF\xBF\xBD") != 0) {
      out += "\xEF\xBF\xBD";  // a stray byte, not a real U+FFFD
    } else {
      out.append(utf8, start, i - start);
    }
  }
  out += "\"";
  return out;
}

void JsonWriter::NewLine() {
  if (one_line_) return;
  out_ += "\n";
  out_.append(filled_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (filled_.empty()) return;
  if (filled_.back()) out_ += one_line_ ? ", " : ",";
  filled_.back() = true;
  NewLine();
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_ += bracket;
  filled_.push_back(false);
}

void JsonWriter::Close(char bracket) {
  const bool filled = filled_.back();
  filled_.pop_back();
  if (filled) NewLine();
  out_ += bracket;
}

void JsonWriter::BeginObject() { Open('{'); }
void JsonWriter::EndObject() { Close('}'); }
void JsonWriter::BeginArray() { Open('['); }
void JsonWriter::EndArray() { Close(']'); }

void JsonWriter::Key(const char* key) {
  BeforeValue();
  out_ += Quote(key) + ": ";
  after_key_ = true;
}

void JsonWriter::String(const wxString& value) {
  BeforeValue();
  out_ += Quote(value.utf8_string());
}

void JsonWriter::Number(uint64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}
