// A strict JSON reader for checking tabferro-cli's --json outputs: it
// refuses anything RFC 8259 does not allow (raw control characters in
// strings, bad escapes, lone surrogates, trailing text) and gives the values
// back to compare.
#ifndef TABFERRO_TESTS_CLI_JSON_READER_H
#define TABFERRO_TESTS_CLI_JSON_READER_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct JsonValue {
  enum class Type { kNull, kBool, kNumber, kString, kArray, kObject };
  Type type = Type::kNull;
  bool boolean = false;
  std::string text;  // a string's UTF-8, or a number as written
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;

  // The member of an object; null when missing.
  const JsonValue* Get(const std::string& key) const;
  // A member's string or number text; "" when missing.
  std::string String(const std::string& key) const;
  // A whole non-negative number; -1 when missing or not one.
  long long Number(const std::string& key) const;
  bool Has(const std::string& key) const { return Get(key) != nullptr; }
};

class JsonReader {
 public:
  // false with a description of the first fault.
  static bool Parse(const std::string& text, JsonValue* value, std::string* error);

 private:
  explicit JsonReader(const std::string& text) : text_(text) {}
  bool Value(JsonValue* value, int depth);
  bool StringBody(std::string* out);
  bool NumberBody(std::string* out);
  bool Hex4(uint32_t* out);
  bool Literal(const char* word);
  void Space();
  bool Fail(const std::string& what);

  const std::string& text_;
  size_t pos_ = 0;
  std::string error_;
};

#endif
