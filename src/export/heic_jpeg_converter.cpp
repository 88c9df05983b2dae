#include "export/heic_jpeg_converter.h"

#include <fcntl.h>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <setjmp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "export/export_failure_reason.h"

namespace {

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Image = std::unique_ptr<heif_image, decltype(&heif_image_release)>;
using Options = std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)>;

const char kExifHeader[] = "Exif\0\0";  // starts a JPEG's Exif segment
const size_t kExifHeaderSize = 6;
// A JPEG segment's length field counts itself.
const size_t kMaxSegmentData = 65535 - 2;
// Larger metadata is not read at all: it could not go into the JPEG anyway.
const size_t kMaxExifRead = 1 << 20;
// A HEIC file is read whole before libheif sees it; a phone's are a few
// megabytes.
const off_t kMaxFileSize = 512 << 20;

// The whole file, or false with errno set.
bool ReadWhole(const std::string& path, std::string* data, bool* too_large) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  *too_large = ok && st.st_size > kMaxFileSize;
  ok = ok && !*too_large;
  if (ok) data->resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (ok && got < data->size()) {
    const ssize_t n = read(fd, &(*data)[got], data->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    if (n > 0) got += static_cast<size_t>(n);
  }
  close(fd);
  return ok;
}

// Where a TIFF structure (the body of an Exif block) is patched in place:
// every read and write is checked against its end.
class Tiff {
 public:
  explicit Tiff(std::string& data) : data_(data) {}

  bool Valid() {
    if (data_.size() < 8) return false;
    if (data_.compare(0, 4, "II*\0", 4) == 0) {
      little_ = true;
      return true;
    }
    return data_.compare(0, 4, "MM\0*", 4) == 0;
  }
  uint32_t FirstIfd() const { return Get(4, 4); }

  // Sets the one-value SHORT or LONG entry tag of the IFD at ifd, when it
  // is there.
  void SetNumber(uint32_t ifd, uint16_t tag, uint32_t value) {
    const size_t entry = Find(ifd, tag);
    if (entry == 0 || Get(entry + 4, 4) != 1) return;
    const uint32_t type = Get(entry + 2, 2);
    if (type == 3 && value <= 0xFFFF) Put(entry + 8, 2, value);
    if (type == 4) Put(entry + 8, 4, value);
  }
  // The offset a LONG entry points to (a sub-IFD), or 0.
  uint32_t Pointer(uint32_t ifd, uint16_t tag) const {
    const size_t entry = Find(ifd, tag);
    return entry == 0 ? 0 : Get(entry + 8, 4);
  }

 private:
  // The offset of the entry, or 0 when there is none.
  size_t Find(uint32_t ifd, uint16_t tag) const {
    if (ifd < 8 || static_cast<size_t>(ifd) + 2 > data_.size()) return 0;
    const uint32_t count = Get(ifd, 2);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t entry = static_cast<size_t>(ifd) + 2 + static_cast<size_t>(i) * 12;
      if (entry + 12 > data_.size()) return 0;
      if (Get(entry, 2) == tag) return entry;
    }
    return 0;
  }
  uint32_t Get(size_t at, int bytes) const {
    if (at + bytes > data_.size()) return 0;
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
      const uint32_t byte = static_cast<unsigned char>(data_[at + (little_ ? bytes - 1 - i : i)]);
      value = value << 8 | byte;
    }
    return value;
  }
  void Put(size_t at, int bytes, uint32_t value) {
    if (at + bytes > data_.size()) return;
    for (int i = 0; i < bytes; ++i) {
      const int shift = 8 * (little_ ? i : bytes - 1 - i);
      data_[at + i] = static_cast<char>(value >> shift & 0xFF);
    }
  }

  std::string& data_;
  bool little_ = false;
};

// The body of the picture's Exif segment for a JPEG ("Exif\0\0" and the
// TIFF structure), with the orientation and pixel dimensions of the
// decoded picture. Empty when the picture has no usable Exif block.
std::string ExifSegment(const heif_image_handle* handle, int width, int height, bool* too_large) {
  heif_item_id id = 0;
  if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return "";
  const size_t size = heif_image_handle_get_metadata_size(handle, id);
  if (size < 4 || size > kMaxExifRead) {
    *too_large = size > kMaxExifRead;
    return "";
  }
  std::string block(size, '\0');
  if (heif_image_handle_get_metadata(handle, id, &block[0]).code != heif_error_Ok) return "";
  // HEIF puts the offset of the TIFF header (after an optional "Exif\0\0")
  // before the Exif data.
  const uint64_t offset = static_cast<uint64_t>(static_cast<unsigned char>(block[0])) << 24 |
                          static_cast<unsigned char>(block[1]) << 16 |
                          static_cast<unsigned char>(block[2]) << 8 |
                          static_cast<unsigned char>(block[3]);
  if (offset + 4 >= size) return "";
  std::string tiff = block.substr(4 + offset);
  Tiff fields(tiff);
  if (!fields.Valid()) return "";
  if (tiff.size() + kExifHeaderSize > kMaxSegmentData) {
    *too_large = true;
    return "";
  }
  const uint32_t ifd0 = fields.FirstIfd();
  fields.SetNumber(ifd0, 0x0112, 1);  // Orientation
  const uint32_t exif_ifd = fields.Pointer(ifd0, 0x8769);
  fields.SetNumber(exif_ifd, 0xA002, static_cast<uint32_t>(width));   // PixelXDimension
  fields.SetNumber(exif_ifd, 0xA003, static_cast<uint32_t>(height));  // PixelYDimension
  return std::string(kExifHeader, kExifHeaderSize) + tiff;
}

// The picture's colour profile when it is stored as ICC data.
std::string IccProfile(const heif_image_handle* handle) {
  const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
  if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC) return "";
  const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
  if (size == 0 || size > kMaxExifRead) return "";
  std::string profile(size, '\0');
  if (heif_image_handle_get_raw_color_profile(handle, &profile[0]).code != heif_error_Ok) return "";
  return profile;
}

struct JpegError {
  jpeg_error_mgr manager;
  jmp_buf jump;
};

void OnJpegError(j_common_ptr info) { longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

// Writes the RGB rows to out; false when libjpeg failed. No object with a
// destructor lives here: the error handler jumps back over the frame.
bool WriteJpeg(FILE* out, const uint8_t* plane, int stride, int width, int height,
               const std::string& exif, const std::string& icc) {
  jpeg_compress_struct info;
  JpegError error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = OnJpegError;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, HeicJpegConverter::kQuality, TRUE);
  // Exif wants its segment right after the start of the file.
  if (!exif.empty()) info.write_JFIF_header = FALSE;
  jpeg_start_compress(&info, TRUE);
  if (!exif.empty()) {
    jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                      static_cast<unsigned>(exif.size()));
  }
  if (!icc.empty()) {
    jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET*>(icc.data()),
                           static_cast<unsigned>(icc.size()));
  }
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(plane + static_cast<size_t>(info.next_scanline) * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

bool TooLarge(int width, int height) {
  return width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION ||
         static_cast<uint64_t>(width) * static_cast<uint64_t>(height) >
             HeicJpegConverter::kMaxPixels;
}

}  // namespace

bool HeicJpegConverter::Converts(const std::string& extension) {
  std::string lower = extension;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == "heic" || lower == "heif";
}

HeicJpegConverter::Outcome HeicJpegConverter::Convert(const std::string& source,
                                                      const std::string& target, int* error) {
  *error = 0;
  // libheif asserts that every read of a file succeeds while it opens it:
  // it reads from memory, where no read fails.
  std::string bytes;
  bool too_large = false;
  if (!ReadWhole(source, &bytes, &too_large))
    return too_large ? Outcome::kTooLarge : Outcome::kUnreadable;
  Context context(heif_context_alloc(), heif_context_free);
  if (!context) return Outcome::kUnreadable;
  // libheif's own bound on a side, checked while the file is read.
  heif_context_set_maximum_image_size_limit(context.get(), JPEG_MAX_DIMENSION);
  if (heif_context_read_from_memory_without_copy(context.get(), bytes.data(), bytes.size(), nullptr)
          .code != heif_error_Ok)
    return Outcome::kUnreadable;
  heif_image_handle* primary = nullptr;
  if (heif_context_get_primary_image_handle(context.get(), &primary).code != heif_error_Ok)
    return Outcome::kUnreadable;
  Handle handle(primary, heif_image_handle_release);
  // Both the stored size and the shown one (after a crop): decoding
  // allocates the stored one.
  const int width = heif_image_handle_get_width(primary);
  const int height = heif_image_handle_get_height(primary);
  if (width <= 0 || height <= 0) return Outcome::kUnreadable;
  if (TooLarge(width, height) || TooLarge(heif_image_handle_get_ispe_width(primary),
                                          heif_image_handle_get_ispe_height(primary)))
    return Outcome::kTooLarge;

  bool exif_too_large = false;
  const std::string exif = ExifSegment(primary, width, height, &exif_too_large);
  // Its capture date and place would be lost: the HEIC stays as it is.
  if (exif_too_large) return Outcome::kExifTooLarge;
  const std::string icc = IccProfile(primary);

  Options options(heif_decoding_options_alloc(), heif_decoding_options_free);
  if (options) options->convert_hdr_to_8bit = 1;
  heif_image* decoded = nullptr;
  if (heif_decode_image(primary, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                        options.get())
          .code != heif_error_Ok)
    return Outcome::kUnreadable;
  Image image(decoded, heif_image_release);
  int stride = 0;
  const uint8_t* plane = heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
  const int decoded_width = heif_image_get_width(decoded, heif_channel_interleaved);
  const int decoded_height = heif_image_get_height(decoded, heif_channel_interleaved);
  if (!plane || decoded_width != width || decoded_height != height ||
      heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8)
    return Outcome::kUnreadable;

  const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    *error = errno;
    return Outcome::kWriteFailed;
  }
  FILE* out = fdopen(fd, "wb");
  if (!out) {
    *error = errno;
    close(fd);
    unlink(target.c_str());
    return Outcome::kWriteFailed;
  }
  errno = 0;
  bool written = WriteJpeg(out, plane, stride, width, height, exif, icc);
  written = fflush(out) == 0 && !ferror(out) && written;
  *error = written ? 0 : errno != 0 ? errno : EIO;
  if (fclose(out) != 0 && written) {
    written = false;
    *error = errno;
  }
  if (!written) {
    unlink(target.c_str());
    return Outcome::kWriteFailed;
  }
  struct stat st;
  if (stat(source.c_str(), &st) == 0) {
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, target.c_str(), times, 0);
  }
  return Outcome::kConverted;
}

wxString HeicJpegConverter::Reason(Outcome outcome, int error) {
  wxString why;
  switch (outcome) {
    case Outcome::kConverted:
      return wxString();
    case Outcome::kUnreadable:
      why = _("the picture could not be decoded");
      break;
    case Outcome::kTooLarge:
      why = _("the picture is too large");
      break;
    case Outcome::kExifTooLarge:
      why = _("its Exif data is too large for a JPEG");
      break;
    case Outcome::kWriteFailed:
      why = ExportFailureReason::ForLocalError(error);
      break;
  }
  return wxString::Format(_("exported as HEIC, since it could not be converted to JPEG (%s)"), why);
}
