#include "pictures/jpeg_thumbnail.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
// clang-format off: jpeglib.h needs stdio.h first.
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  jmp_buf escape;
  bool truncated = false;
};

void OnError(j_common_ptr info) { longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }

// Warnings stay quiet; a file that ends early counts as broken, not as a
// picture with a grey lower half.
void OnMessage(j_common_ptr info, int level) {
  auto* errors = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && errors->base.msg_code == JWRN_JPEG_EOF) errors->truncated = true;
}

}  // namespace

wxImage JpegThumbnail::Decode(const std::string& jpeg, int box, double max_pixels) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  // Filled after setjmp, freed on both paths.
  unsigned char* volatile pixels = nullptr;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    free(pixels);
    return wxImage();
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.data()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  const unsigned width = info.image_width;
  const unsigned height = info.image_height;
  if (width == 0 || height == 0 || static_cast<double>(width) * height > max_pixels) {
    jpeg_destroy_decompress(&info);
    return wxImage();
  }
  const unsigned longer = width > height ? width : height;
  unsigned denominator = 8;
  while (denominator > 1 && longer / denominator < static_cast<unsigned>(box)) denominator /= 2;
  info.scale_num = 1;
  info.scale_denom = denominator;
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&info);
  const unsigned out_width = info.output_width;
  const unsigned out_height = info.output_height;
  pixels = static_cast<unsigned char*>(malloc(static_cast<size_t>(out_width) * out_height * 3));
  if (!pixels) {
    jpeg_destroy_decompress(&info);
    return wxImage();
  }
  while (info.output_scanline < out_height && !errors.truncated) {
    JSAMPROW row = pixels + static_cast<size_t>(info.output_scanline) * out_width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  const bool whole = !errors.truncated;
  if (whole) jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (!whole) {
    free(pixels);
    return wxImage();
  }
  // The image takes the buffer and frees it.
  return wxImage(static_cast<int>(out_width), static_cast<int>(out_height), pixels, false);
}

bool JpegThumbnail::ReadSize(const std::string& data, int* width, int* height) {
  const auto byte = [&data](size_t at) { return static_cast<unsigned char>(data[at]); };
  if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= data.size()) {
    if (byte(at) != 0xFF) return false;
    const unsigned marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const size_t length = (byte(at + 2) << 8) | byte(at + 3);
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > data.size()) return false;
      *height = (byte(at + 5) << 8) | byte(at + 6);
      *width = (byte(at + 7) << 8) | byte(at + 8);
      return true;
    }
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}
