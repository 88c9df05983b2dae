#include "heif_exif.h"

#include <libheif/heif.h>
#include <string.h>

#include <memory>

namespace korv {

namespace {

// Over USB each read is a round trip: libheif's many small reads of box
// fields are served from chunks of this size.
constexpr uint64_t kChunk = 16 * 1024;
// All the reads of one file together; the boxes before the picture data
// are a few kilobytes, the Exif block tens.
constexpr uint64_t kMaxBytesRead = 1024 * 1024;
constexpr size_t kMaxExif = 256 * 1024;

struct ChunkedReader {
  const RangeSource& file;
  int64_t position = 0;
  uint64_t chunk_start = 0;
  std::string chunk;
  uint64_t bytes_read = 0;

  explicit ChunkedReader(const RangeSource& source) : file(source) {}

  bool Fill(uint64_t at, uint64_t length) {
    const uint64_t want = length > kChunk ? length : kChunk;
    if (bytes_read + want > kMaxBytesRead) return false;
    bytes_read += want;
    chunk_start = at;
    return file.read(at, want, &chunk);
  }
};

ChunkedReader* Reader(void* user) { return static_cast<ChunkedReader*>(user); }

int64_t GetPosition(void* user) { return Reader(user)->position; }

int ReadBytes(void* data, size_t size, void* user) {
  ChunkedReader* r = Reader(user);
  const uint64_t at = static_cast<uint64_t>(r->position);
  if (at + size > r->file.size) return 1;
  if (at < r->chunk_start || at + size > r->chunk_start + r->chunk.size()) {
    if (!r->Fill(at, size) || r->chunk.size() < size) return 1;
  }
  memcpy(data, r->chunk.data() + (at - r->chunk_start), size);
  r->position += static_cast<int64_t>(size);
  return 0;
}

int Seek(int64_t position, void* user) {
  ChunkedReader* r = Reader(user);
  if (position < 0 || static_cast<uint64_t>(position) > r->file.size) return 1;
  r->position = position;
  return 0;
}

heif_reader_grow_status WaitForFileSize(int64_t target, void* user) {
  return target >= 0 && static_cast<uint64_t>(target) <= Reader(user)->file.size
             ? heif_reader_grow_status_size_reached
             : heif_reader_grow_status_size_beyond_eof;
}

struct ContextFree {
  void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleRelease {
  void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};

}  // namespace

std::string HeifExif::Read(const RangeSource& file) {
  static const heif_reader kReader = {1, GetPosition, ReadBytes, Seek, WaitForFileSize};
  ChunkedReader reader(file);
  std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
  if (!context || heif_context_read_from_reader(context.get(), &kReader, &reader, nullptr).code !=
                      heif_error_Ok)
    return std::string();
  heif_image_handle* raw_handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &raw_handle).code != heif_error_Ok)
    return std::string();
  std::unique_ptr<heif_image_handle, HandleRelease> handle(raw_handle);
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle.get(), "Exif", &id, 1) != 1)
    return std::string();
  const size_t size = heif_image_handle_get_metadata_size(handle.get(), id);
  if (size < 4 || size > kMaxExif) return std::string();
  std::string block(size, '\0');
  if (heif_image_handle_get_metadata(handle.get(), id, &block[0]).code != heif_error_Ok)
    return std::string();
  // The block starts with the offset of the TIFF header after those four
  // bytes (past an "Exif\0\0" marker, usually).
  const uint64_t offset = static_cast<uint64_t>(static_cast<uint8_t>(block[0])) << 24 |
                          static_cast<uint8_t>(block[1]) << 16 |
                          static_cast<uint8_t>(block[2]) << 8 | static_cast<uint8_t>(block[3]);
  if (offset > size - 4) return std::string();
  return block.substr(4 + offset);
}

}  // namespace korv
