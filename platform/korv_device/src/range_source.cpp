#include <fcntl.h>
#include <korv_device/range_source.h>
#include <sys/stat.h>
#include <unistd.h>

#include "local_read.h"

namespace korv {

RangeSource RangeSource::InMemory(const std::string& bytes, const std::string& name) {
  return RangeSource(
      name, bytes.size(), [&bytes](uint64_t offset, uint64_t length, std::string* data) {
        if (offset > bytes.size()) return false;
        *data = bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
        return true;
      });
}

RangeSource RangeSource::LocalFile(const std::string& path) {
  struct stat st;
  const uint64_t size = stat(path.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  return RangeSource(path, size, [path](uint64_t offset, uint64_t length, std::string* data) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    return LocalRead::ReadAndClose(fd, offset, length, data);
  });
}

bool RangeSource::Read(uint64_t offset, uint64_t length, std::string* data) const {
  data->clear();
  if (!read_ || !read_(offset, length, data)) return false;
  bytes_read_ += data->size();
  return true;
}

}  // namespace korv
