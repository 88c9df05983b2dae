#include "local_read.h"

#include <errno.h>
#include <unistd.h>

namespace korv {

bool LocalRead::ReadAndClose(int fd, uint64_t offset, uint64_t want, std::string* data) {
  data->resize(want);
  size_t got = 0;
  bool ok = true;
  while (got < want) {
    ssize_t n = offset == kAtPosition
                    ? read(fd, &(*data)[got], want - got)
                    : pread(fd, &(*data)[got], want - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  data->resize(got);
  return ok;
}

}  // namespace korv
