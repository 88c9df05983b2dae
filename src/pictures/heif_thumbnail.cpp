#include "pictures/heif_thumbnail.h"

#include <korv_device/heif_items.h>
#include <korv_device/range_source.h>
#include <libheif/heif.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "pictures/heif_declared_sizes.h"

namespace {

// A camera's meta box is a few kilobytes; more is not a thumbnail's worth.
constexpr uint64_t kMaxBoxes = 4 * 1024 * 1024;
// Extents closer than this are fetched in one read: every read from a
// device over USB is a round trip.
constexpr uint64_t kJoinGap = 16 * 1024;
// A file cut short (a copy that broke off) may still hold its thumbnail:
// up to this much missing at its end reads as zeros, as the rest does.
constexpr uint64_t kMaxMissing = 64ull * 1024 * 1024;

// The file as libheif sees it: the bytes fetched beforehand (the boxes and
// the data of the picture to decode) and zeros everywhere else. While it
// opens a file, libheif 1.15 reads the data of every item in it and
// asserts that each read succeeds; a reader that could fail would stop the
// program on a broken file or a pulled cable. This one reads nothing from
// the device, so it always answers.
class FetchedFile {
 public:
  explicit FetchedFile(uint64_t size) : size_(size) {}

  void Add(uint64_t offset, std::string bytes) { pieces_[offset] = std::move(bytes); }

  static int64_t Position(void* self) {
    return static_cast<int64_t>(static_cast<FetchedFile*>(self)->position_);
  }

  static int Read(void* out, size_t size, void* self) {
    static_cast<FetchedFile*>(self)->Copy(static_cast<char*>(out), size);
    return 0;
  }

  static int Seek(int64_t position, void* self) {
    static_cast<FetchedFile*>(self)->position_ = position < 0 ? 0 : static_cast<uint64_t>(position);
    return 0;
  }

  static heif_reader_grow_status WaitForFileSize(int64_t target, void* self) {
    return target >= 0 && static_cast<uint64_t>(target) <= static_cast<FetchedFile*>(self)->size_
               ? heif_reader_grow_status_size_reached
               : heif_reader_grow_status_size_beyond_eof;
  }

 private:
  void Copy(char* out, size_t size) {
    memset(out, 0, size);
    const uint64_t begin = position_;
    const uint64_t end = begin + size;
    position_ = end;
    // The pieces that overlap [begin, end).
    auto piece = pieces_.upper_bound(begin);
    if (piece != pieces_.begin()) --piece;
    for (; piece != pieces_.end() && piece->first < end; ++piece) {
      const uint64_t from = std::max(begin, piece->first);
      const uint64_t to = std::min(end, piece->first + piece->second.size());
      if (from < to)
        memcpy(out + (from - begin), piece->second.data() + (from - piece->first), to - from);
    }
  }

  uint64_t size_;
  uint64_t position_ = 0;
  std::map<uint64_t, std::string> pieces_;
};

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;

// The smallest thumbnail of the picture whose longer side reaches box, or
// the picture itself.
uint32_t ChooseImage(const korv::HeifItems& items, int box) {
  uint32_t best = items.primary();
  uint32_t best_longer = 0;
  for (uint32_t id : items.ReferringTo("thmb", items.primary())) {
    uint32_t width = 0;
    uint32_t height = 0;
    const korv::HeifItems::Item* item = items.Find(id);
    if (!item || item->type != "hvc1" || !items.Size(id, &width, &height)) continue;
    const uint32_t longer = std::max(width, height);
    if (longer >= static_cast<uint32_t>(box) && (best_longer == 0 || longer < best_longer)) {
      best = id;
      best_longer = longer;
    }
  }
  return best;
}

// Fetches what decoding image needs: its data, and a grid's tiles.
bool FetchImage(const korv::HeifItems& items, uint32_t image, const korv::RangeSource& source,
                FetchedFile* file) {
  std::vector<uint32_t> parts = {image};
  const korv::HeifItems::Item* item = items.Find(image);
  if (item && item->type == "grid") {
    const std::vector<uint32_t> tiles = items.ReferencesOf("dimg", image);
    parts.insert(parts.end(), tiles.begin(), tiles.end());
  }
  std::vector<korv::HeifItems::Extent> extents;
  for (uint32_t part : parts) {
    std::vector<korv::HeifItems::Extent> more;
    // Data in idat came with the boxes.
    if (items.Find(part) && items.Find(part)->in_idat) continue;
    if (!items.FileExtents(part, &more)) return false;
    extents.insert(extents.end(), more.begin(), more.end());
  }
  std::sort(extents.begin(), extents.end(),
            [](const auto& a, const auto& b) { return a.offset < b.offset; });
  for (size_t i = 0; i < extents.size();) {
    const uint64_t begin = extents[i].offset;
    uint64_t end = begin + extents[i].length;
    for (++i; i < extents.size() && extents[i].offset <= end + kJoinGap; ++i)
      end = std::max(end, extents[i].offset + extents[i].length);
    std::string bytes;
    if (!source.Read(begin, end - begin, &bytes) || bytes.size() != end - begin) return false;
    file->Add(begin, std::move(bytes));
  }
  return true;
}

// The libheif handle of item id: the primary picture or one of its
// thumbnails.
Handle HandleOf(heif_context* context, uint32_t id) {
  heif_image_handle* primary = nullptr;
  if (heif_context_get_primary_image_handle(context, &primary).code != heif_error_Ok)
    return Handle(nullptr, heif_image_handle_release);
  Handle handle(primary, heif_image_handle_release);
  heif_item_id primary_id = 0;
  if (heif_context_get_primary_image_ID(context, &primary_id).code == heif_error_Ok &&
      primary_id == id)
    return handle;
  heif_image_handle* thumbnail = nullptr;
  if (heif_image_handle_get_thumbnail(primary, id, &thumbnail).code != heif_error_Ok)
    return Handle(nullptr, heif_image_handle_release);
  return Handle(thumbnail, heif_image_handle_release);
}

}  // namespace

wxImage HeifThumbnail::Decode(const korv::RangeSource& source, const std::string& head, int box,
                              double max_pixels) {
  if (!HeifDeclaredSizes::WithinLimit(source, head, max_pixels)) return wxImage();
  // What the head holds is not read again: a camera's boxes and
  // thumbnail lie there.
  const korv::RangeSource file_bytes(
      source.name(), source.size(),
      [&source, &head](uint64_t offset, uint64_t length, std::string* data) {
        if (offset <= head.size() && length <= head.size() - offset) {
          *data = head.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
          return true;
        }
        return source.Read(offset, length, data);
      });
  korv::HeifItems items;
  if (!items.Read(file_bytes, head.size(), kMaxBoxes)) return wxImage();
  const uint32_t chosen = ChooseImage(items, box);
  // libheif reads every item's data while it opens the file: items that
  // claim the same bytes many times over would keep it busy for minutes.
  if (items.DataLength() > 2 * source.size() + kMaxMissing) return wxImage();
  // It refuses a file whose items lie past its end before it looks at
  // the image asked for.
  FetchedFile file(std::min(std::max(source.size(), items.DataEnd()), source.size() + kMaxMissing));
  std::string start;
  if (!file_bytes.Read(0, items.boxes_end(), &start) || start.size() != items.boxes_end() ||
      !FetchImage(items, chosen, file_bytes, &file))
    return wxImage();
  file.Add(0, std::move(start));

  heif_reader reader = {};
  reader.reader_api_version = 1;
  reader.get_position = &FetchedFile::Position;
  reader.read = &FetchedFile::Read;
  reader.seek = &FetchedFile::Seek;
  reader.wait_for_file_size = &FetchedFile::WaitForFileSize;
  Context context(heif_context_alloc(), heif_context_free);
  if (!context) return wxImage();
  // Tiles one after another on this thread: each tile's size is bounded,
  // not the sum of several decoded at once.
  heif_context_set_max_decoding_threads(context.get(), 0);
  if (heif_context_read_from_reader(context.get(), &reader, &file, nullptr).code != heif_error_Ok) {
    return wxImage();
  }
  Handle chosen_handle = HandleOf(context.get(), chosen);
  if (!chosen_handle) return wxImage();
  const double pixels = static_cast<double>(heif_image_handle_get_width(chosen_handle.get())) *
                        heif_image_handle_get_height(chosen_handle.get());
  if (pixels <= 0 || pixels > max_pixels) return wxImage();

  heif_image* decoded = nullptr;
  if (heif_decode_image(chosen_handle.get(), &decoded, heif_colorspace_RGB,
                        heif_chroma_interleaved_RGB, nullptr)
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
