#include "json_reader.h"

const JsonValue* JsonValue::Get(const std::string& key) const {
  for (const auto& member : members) {
    if (member.first == key) return &member.second;
  }
  return nullptr;
}

std::string JsonValue::String(const std::string& key) const {
  const JsonValue* value = Get(key);
  return value ? value->text : std::string();
}

long long JsonValue::Number(const std::string& key) const {
  const JsonValue* value = Get(key);
  if (!value || value->type != Type::kNumber || value->text.empty()) return -1;
  for (char c : value->text) {
    if (c < '0' || c > '9') return -1;
  }
  return std::stoll(value->text);
}

bool JsonReader::Parse(const std::string& text, JsonValue* value, std::string* error) {
  JsonReader reader(text);
  reader.Space();
  bool ok = reader.Value(value, 0);
  if (ok) {
    reader.Space();
    if (reader.pos_ != text.size()) ok = reader.Fail("text after the value");
  }
  if (!ok) *error = reader.error_;
  return ok;
}

bool JsonReader::Fail(const std::string& what) {
  if (error_.empty()) error_ = what + " at byte " + std::to_string(pos_);
  return false;
}

void JsonReader::Space() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' ||
                                 text_[pos_] == '\r')) {
    ++pos_;
  }
}

bool JsonReader::Literal(const char* word) {
  const std::string literal = word;
  if (text_.compare(pos_, literal.size(), literal) != 0) return Fail("unknown word");
  pos_ += literal.size();
  return true;
}

bool JsonReader::Value(JsonValue* value, int depth) {
  if (depth > 64) return Fail("nesting too deep");
  if (pos_ >= text_.size()) return Fail("missing value");
  const char c = text_[pos_];
  if (c == '{') {
    value->type = JsonValue::Type::kObject;
    ++pos_;
    Space();
    if (pos_ < text_.size() && text_[pos_] == '}') {
      ++pos_;
      return true;
    }
    for (;;) {
      Space();
      std::string key;
      if (pos_ >= text_.size() || text_[pos_] != '"') return Fail("expected a key");
      ++pos_;
      if (!StringBody(&key)) return false;
      Space();
      if (pos_ >= text_.size() || text_[pos_] != ':') return Fail("expected ':'");
      ++pos_;
      Space();
      JsonValue member;
      if (!Value(&member, depth + 1)) return false;
      value->members.emplace_back(key, member);
      Space();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }
  if (c == '[') {
    value->type = JsonValue::Type::kArray;
    ++pos_;
    Space();
    if (pos_ < text_.size() && text_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      Space();
      JsonValue item;
      if (!Value(&item, depth + 1)) return false;
      value->items.push_back(item);
      Space();
      if (pos_ < text_.size() && text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < text_.size() && text_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }
  if (c == '"') {
    value->type = JsonValue::Type::kString;
    ++pos_;
    return StringBody(&value->text);
  }
  if (c == 't' || c == 'f') {
    value->type = JsonValue::Type::kBool;
    value->boolean = c == 't';
    return Literal(c == 't' ? "true" : "false");
  }
  if (c == 'n') return Literal("null");
  value->type = JsonValue::Type::kNumber;
  return NumberBody(&value->text);
}

bool JsonReader::Hex4(uint32_t* out) {
  if (pos_ + 4 > text_.size()) return Fail("short \\u escape");
  *out = 0;
  for (int i = 0; i < 4; ++i) {
    const char c = text_[pos_++];
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    if (digit < 0) return Fail("bad \\u escape");
    *out = *out * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

bool JsonReader::StringBody(std::string* out) {
  for (;;) {
    if (pos_ >= text_.size()) return Fail("unterminated string");
    const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
    if (c == '"') return true;
    if (c < 0x20) return Fail("raw control character in a string");
    if (c != '\\') {
      *out += static_cast<char>(c);
      continue;
    }
    if (pos_ >= text_.size()) return Fail("unterminated escape");
    const char e = text_[pos_++];
    switch (e) {
      case '"':
        *out += '"';
        break;
      case '\\':
        *out += '\\';
        break;
      case '/':
        *out += '/';
        break;
      case 'b':
        *out += '\b';
        break;
      case 'f':
        *out += '\f';
        break;
      case 'n':
        *out += '\n';
        break;
      case 'r':
        *out += '\r';
        break;
      case 't':
        *out += '\t';
        break;
      case 'u': {
        uint32_t code = 0;
        if (!Hex4(&code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return Fail("lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF) {
          uint32_t low = 0;
          if (text_.compare(pos_, 2, "\\u") != 0) return Fail("lone high surrogate");
          pos_ += 2;
          if (!Hex4(&low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return Fail("bad surrogate pair");
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        if (code < 0x80) {
          *out += static_cast<char>(code);
        } else if (code < 0x800) {
          *out += static_cast<char>(0xC0 | (code >> 6));
          *out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
          *out += static_cast<char>(0xE0 | (code >> 12));
          *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
          *out += static_cast<char>(0xF0 | (code >> 18));
          *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
          *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
          *out += static_cast<char>(0x80 | (code & 0x3F));
        }
        break;
      }
      default:
        return Fail("unknown escape");
    }
  }
}

bool JsonReader::NumberBody(std::string* out) {
  const size_t start = pos_;
  auto digits = [&]() {
    const size_t from = pos_;
    while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ > from;
  };
  if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
  } else if (!digits()) {
    return Fail("bad number");
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (!digits()) return Fail("bad fraction");
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (!digits()) return Fail("bad exponent");
  }
  *out = text_.substr(start, pos_ - start);
  return true;
}
