// Reads parts of one file: the header readers of the library and the
// program's thumbnail makers take a file this way, so that a device file
// is read a few bytes at a time (never whole, unless asked) and a fuzzer or
// test can hand them bytes held in memory.
#ifndef KORV_DEVICE_RANGE_SOURCE_H
#define KORV_DEVICE_RANGE_SOURCE_H

#include <stdint.h>

#include <functional>
#include <string>

namespace korv {

class RangeSource {
 public:
  // read(offset, length, data) fills data with up to length bytes from
  // offset on (fewer only at the file's end) and answers false when the
  // file cannot be read.
  using Reader = std::function<bool(uint64_t offset, uint64_t length, std::string* data)>;

  RangeSource() = default;
  // name: the file's name, for what its extension tells.
  RangeSource(std::string name, uint64_t size, Reader read)
      : name_(std::move(name)), size_(size), read_(std::move(read)) {}

  // A source over bytes held in memory (which must outlive it).
  static RangeSource InMemory(const std::string& bytes, const std::string& name = std::string());
  // A file on this computer.
  static RangeSource LocalFile(const std::string& path);

  const std::string& name() const { return name_; }
  uint64_t size() const { return size_; }
  // Up to length bytes from offset on into data (replacing what it held).
  bool Read(uint64_t offset, uint64_t length, std::string* data) const;
  // The whole file.
  bool ReadAll(std::string* data) const { return Read(0, size_, data); }
  // How many bytes the reads so far gave.
  uint64_t bytes_read() const { return bytes_read_; }

 private:
  std::string name_;
  uint64_t size_ = 0;
  Reader read_;
  mutable uint64_t bytes_read_ = 0;
};

}  // namespace korv

#endif
