#include "export/copy_checksum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr size_t kReadChunk = 1 << 20;

}  // namespace

CopyChecksum::CopyChecksum() : checksum_(g_checksum_new(G_CHECKSUM_SHA256)) {}

CopyChecksum::~CopyChecksum() { g_checksum_free(checksum_); }

void CopyChecksum::Add(const void* data, uint64_t size) {
  const guchar* bytes = static_cast<const guchar*>(data);
  // g_checksum_update takes a signed length.
  while (size > 0) {
    const uint64_t piece = size < kReadChunk ? size : kReadChunk;
    g_checksum_update(checksum_, bytes, static_cast<gssize>(piece));
    bytes += piece;
    size -= piece;
  }
}

std::string CopyChecksum::Finish() {
  const std::string digest = g_checksum_get_string(checksum_);
  g_checksum_reset(checksum_);
  return digest;
}

std::string CopyChecksum::OfFile(const std::string& path) {
  return OfPieces(path, {{0, UINT64_MAX}});
}

std::string CopyChecksum::OfPieces(const std::string& path,
                                   const std::vector<std::pair<uint64_t, uint64_t>>& pieces) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::string();
  // Its pages are clean once synced: dropping them makes the reads below
  // come from the disk, which is what is being checked.
  posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  CopyChecksum checksum;
  std::unique_ptr<char[]> buffer(new char[kReadChunk]);
  for (const auto& [offset, length] : pieces) {
    uint64_t at = offset;
    uint64_t left = length;
    while (left > 0) {
      const size_t want = static_cast<size_t>(left < kReadChunk ? left : kReadChunk);
      const ssize_t n = pread(fd, buffer.get(), want, static_cast<off_t>(at));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        close(fd);
        errno = error;
        return std::string();
      }
      // The end of the file; a piece that should reach further is short.
      if (n == 0) {
        if (length == UINT64_MAX) break;
        close(fd);
        errno = EIO;
        return std::string();
      }
      checksum.Add(buffer.get(), static_cast<uint64_t>(n));
      at += static_cast<uint64_t>(n);
      left -= static_cast<uint64_t>(n);
    }
  }
  close(fd);
  return checksum.Finish();
}
