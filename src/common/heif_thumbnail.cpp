#include "common/heif_thumbnail.h"

#include <libheif/heif.h>
#include <string.h>

#include <memory>
#include <vector>

#include "common/heif_declared_sizes.h"
#include "common/picture_source.h"

namespace {

// Reads ahead in pieces of this size: every read from a device over USB is
// a round trip, and the boxes libheif wants lie close together.
constexpr uint64_t kPiece = 32 * 1024;
// While a file is opened, reads larger than this are image data.
constexpr uint64_t kImageData = 256 * 1024;

// The stream libheif reads: a window of the source kept in memory; reads
// outside it fetch a new window from the source.
//
// While it opens a file, libheif reads the data of every image in it
// (megabytes: the picture and its thumbnail) without using it; it reads an
// image's data again, from the stream, when it decodes that image. So until
// the file is open, large reads are answered with zeros instead of the
// device's bytes; the boxes that describe the file are all small.
class Window {
 public:
  Window(const PictureSource& source, const std::string& head)
      : source_(source), data_(head), start_(0) {}

  void Opened() { opening_ = false; }

  static int64_t Position(void* self) { return static_cast<Window*>(self)->position_; }

  static int Read(void* out, size_t size, void* self) {
    return static_cast<Window*>(self)->ReadAt(static_cast<char*>(out), size) ? 0 : -1;
  }

  static int Seek(int64_t position, void* self) {
    Window* window = static_cast<Window*>(self);
    if (position < 0 || static_cast<uint64_t>(position) > window->source_.size()) return -1;
    window->position_ = static_cast<uint64_t>(position);
    return 0;
  }

  static heif_reader_grow_status WaitForFileSize(int64_t target, void* self) {
    return target >= 0 &&
                   static_cast<uint64_t>(target) <= static_cast<Window*>(self)->source_.size()
               ? heif_reader_grow_status_size_reached
               : heif_reader_grow_status_size_beyond_eof;
  }

 private:
  bool ReadAt(char* out, size_t size) {
    if (opening_ && size > kImageData) {
      memset(out, 0, size);
      position_ += size;
      return true;
    }
    while (size > 0) {
      if (position_ < start_ || position_ >= start_ + data_.size()) {
        // A large read (the image data) is fetched whole, a small one with
        // what follows it.
        const uint64_t want = size > kPiece ? size : kPiece;
        if (!source_.Read(position_, want, &data_) || data_.empty()) return false;
        start_ = position_;
      }
      const size_t offset = static_cast<size_t>(position_ - start_);
      const size_t take = std::min(size, data_.size() - offset);
      memcpy(out, data_.data() + offset, take);
      out += take;
      size -= take;
      position_ += take;
    }
    return true;
  }

  const PictureSource& source_;
  std::string data_;
  uint64_t start_;
  uint64_t position_ = 0;
  bool opening_ = true;
};

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

Handle NoHandle() { return Handle(nullptr, heif_image_handle_release); }

// The smallest thumbnail whose longer side reaches box, if any.
Handle ThumbnailOf(const heif_image_handle* primary, int box) {
  const int count = heif_image_handle_get_number_of_thumbnails(primary);
  if (count <= 0) return NoHandle();
  std::vector<heif_item_id> ids(static_cast<size_t>(count));
  heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
  Handle best = NoHandle();
  int best_longer = 0;
  for (heif_item_id id : ids) {
    heif_image_handle* handle = nullptr;
    if (heif_image_handle_get_thumbnail(primary, id, &handle).code != heif_error_Ok) continue;
    Handle thumbnail(handle, heif_image_handle_release);
    const int longer =
        std::max(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    if (longer >= box && (!best || longer < best_longer)) {
      best = std::move(thumbnail);
      best_longer = longer;
    }
  }
  return best;
}

}  // namespace

wxImage HeifThumbnail::Decode(const PictureSource& source, const std::string& head, int box,
                              double max_pixels) {
  if (!HeifDeclaredSizes::WithinLimit(source, head, max_pixels)) return wxImage();
  Window window(source, head);
  heif_reader reader = {};
  reader.reader_api_version = 1;
  reader.get_position = &Window::Position;
  reader.read = &Window::Read;
  reader.seek = &Window::Seek;
  reader.wait_for_file_size = &Window::WaitForFileSize;
  Context context(heif_context_alloc(), heif_context_free);
  if (!context) return wxImage();
  // Tiles one after another on this thread: each tile's size is bounded,
  // not the sum of several decoded at once.
  heif_context_set_max_decoding_threads(context.get(), 0);
  if (heif_context_read_from_reader(context.get(), &reader, &window, nullptr).code !=
      heif_error_Ok) {
    return wxImage();
  }
  window.Opened();
  heif_image_handle* primary_handle = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &primary_handle).code != heif_error_Ok) {
    return wxImage();
  }
  Handle primary(primary_handle, heif_image_handle_release);
  Handle chosen = ThumbnailOf(primary.get(), box);
  if (!chosen) chosen = std::move(primary);
  const double pixels = static_cast<double>(heif_image_handle_get_width(chosen.get())) *
                        heif_image_handle_get_height(chosen.get());
  if (pixels <= 0 || pixels > max_pixels) return wxImage();

  heif_image* decoded = nullptr;
  if (heif_decode_image(chosen.get(), &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                        nullptr)
          .code != heif_error_Ok) {
    return wxImage();
  }
  Image image(decoded, heif_image_release);
  const int width = heif_image_get_width(decoded, heif_channel_interleaved);
  const int height = heif_image_get_height(decoded, heif_channel_interleaved);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  if (!plane || width <= 0 || height <= 0) return wxImage();
  wxImage result(width, height, false);
  unsigned char* out = result.GetData();
  for (int y = 0; y < height; ++y) {
    memcpy(out + static_cast<size_t>(y) * width * 3, plane + static_cast<size_t>(y) * stride,
           static_cast<size_t>(width) * 3);
  }
  return result;
}
