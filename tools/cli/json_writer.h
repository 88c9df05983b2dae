// Writes JSON, indented, for the --json outputs. Every string is escaped so
// that the result is valid JSON whatever a device calls its songs, and safe
// to show on a terminal: quotes, backslashes and control characters, and the
// characters that reorder a line, become escapes; other non-ASCII text stays
// UTF-8.
#ifndef TABFERRO_TOOLS_CLI_JSON_WRITER_H
#define TABFERRO_TOOLS_CLI_JSON_WRITER_H

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

class JsonWriter {
 public:
  // one_line: no line breaks and no indent, for one document per line.
  explicit JsonWriter(bool one_line = false) : one_line_(one_line) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of an object.
  void Key(const char* key);
  void String(const wxString& value);
  void Number(uint64_t value);
  void Bool(bool value);

  // Key and value at once.
  void Member(const char* key, const wxString& value) {
    Key(key);
    String(value);
  }
  void Member(const char* key, uint64_t value) {
    Key(key);
    Number(value);
  }

  // The document, ending in a newline.
  std::string Text() const { return out_ + "\n"; }

  // The JSON string literal of UTF-8 text, quotes included.
  static std::string Quote(const std::string& utf8);

 private:
  void BeforeValue();
  void Open(char bracket);
  void Close(char bracket);
  void NewLine();

  std::string out_;
  // Per open object or array: whether it has a member yet.
  std::vector<bool> filled_;
  bool after_key_ = false;
  bool one_line_;
};

#endif
