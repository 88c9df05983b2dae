// Where a picture's bytes come from when a thumbnail is made: a file on the
// device read a range at a time, or a local file. A thumbnail needs only
// part of most pictures, so nothing is read before it is asked for.
#ifndef TABFERRO_COMMON_PICTURE_SOURCE_H
#define TABFERRO_COMMON_PICTURE_SOURCE_H

#include <stdint.h>

#include <functional>
#include <string>

class PictureSource {
 public:
  // read(offset, length, data) fills data with up to length bytes from
  // offset on (fewer only at the end) and answers false on failure.
  using Reader = std::function<bool(uint64_t offset, uint64_t length, std::string* data)>;

  PictureSource(const std::string& name, uint64_t size, Reader read)
      : name_(name), size_(size), read_(std::move(read)) {}

  // A file on this computer.
  static PictureSource LocalFile(const std::string& path);

  const std::string& name() const { return name_; }
  uint64_t size() const { return size_; }
  bool Read(uint64_t offset, uint64_t length, std::string* data) const {
    data->clear();
    if (!read_(offset, length, data)) return false;
    bytes_read_ += data->size();
    return true;
  }
  // The whole picture.
  bool ReadAll(std::string* data) const { return Read(0, size_, data); }
  uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::string name_;
  uint64_t size_;
  Reader read_;
  mutable uint64_t bytes_read_ = 0;
};

#endif
