// HEIC pictures exported as JPEG: the JPEG stands as the picture is shown,
// keeps its Exif data and its file time; a picture that cannot be
// converted is exported as it is and named in the report; a picture that
// declares a huge size is never decoded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <libheif/heif.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "export/device_file_exporter.h"
#include "export/heic_jpeg_converter.h"
#include "export_fixture.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"

// x265 (behind libheif's encoder) keeps one allocation until exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace {

const char kDate[] = "2022:01:02 03:04:05";

// A big-endian TIFF structure as cameras write it: orientation, capture
// date, pixel size and a latitude.
std::string CameraExif(int orientation, int width, int height) {
  std::string tiff(166, '\0');
  auto put16 = [&tiff](size_t at, uint32_t value) {
    tiff[at] = static_cast<char>(value >> 8);
    tiff[at + 1] = static_cast<char>(value);
  };
  auto put32 = [&](size_t at, uint32_t value) {
    put16(at, value >> 16);
    put16(at + 2, value & 0xFFFF);
  };
  auto entry = [&](size_t at, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
    put16(at, tag);
    put16(at + 2, type);
    put32(at + 4, count);
    if (type == 3 && count == 1) {
      put16(at + 8, value);
    } else {
      put32(at + 8, value);
    }
  };
  tiff.replace(0, 4, "MM\0*", 4);
  put32(4, 8);
  put16(8, 3);  // IFD0
  entry(10, 0x0112, 3, 1, static_cast<uint32_t>(orientation));
  entry(22, 0x8769, 4, 1, 50);
  entry(34, 0x8825, 4, 1, 112);
  put16(50, 3);  // Exif IFD
  entry(52, 0x9003, 2, 20, 92);
  entry(64, 0xA002, 4, 1, static_cast<uint32_t>(width));
  entry(76, 0xA003, 4, 1, static_cast<uint32_t>(height));
  tiff.replace(92, 20, kDate, 20);
  put16(112, 2);  // GPS IFD
  entry(114, 0x0001, 2, 2, 0);
  tiff[122] = 'N';
  entry(126, 0x0002, 5, 3, 142);
  const uint32_t latitude[] = {48, 1, 51, 1, 30, 1};
  for (int i = 0; i < 6; ++i) put32(142 + 4 * i, latitude[i]);
  return std::string("Exif\0\0", 6) + tiff;
}

heif_error Append(heif_context*, const void* data, size_t size, void* out) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
}

// A width x height HEIC, the left half red and the right half blue, stored
// with a rotation (libheif writes it as the file's transformation) and an
// Exif block; "" without an HEVC encoder. Wrapped in a grid, as phones
// store theirs, or one image on its own.
std::string MakeHeic(int width, int height, heif_orientation orientation, const std::string& exif,
                     bool grid = true) {
  std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(),
                                                                      heif_context_free);
  heif_encoder* encoder = nullptr;
  if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder).code !=
      heif_error_Ok)
    return "";
  heif_image* image = nullptr;
  heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
  heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
  int stride = 0;
  uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = plane + y * stride + x * 3;
      const bool left = x < width / 2;
      pixel[0] = left ? 255 : 0;
      pixel[1] = 0;
      pixel[2] = left ? 0 : 255;
    }
  }
  heif_encoder_set_lossy_quality(encoder, 90);
  heif_encoding_options* options = heif_encoding_options_alloc();
  options->image_orientation = orientation;
  options->macOS_compatibility_workaround = grid;
  heif_image_handle* handle = nullptr;
  std::string data;
  if (heif_context_encode_image(context.get(), image, encoder, options, &handle).code ==
      heif_error_Ok) {
    if (!exif.empty()) {
      heif_context_add_exif_metadata(context.get(), handle, exif.data(),
                                     static_cast<int>(exif.size()));
    }
    heif_writer writer = {1, Append};
    heif_context_write(context.get(), &writer, &data);
    heif_image_handle_release(handle);
  }
  heif_encoding_options_free(options);
  heif_image_release(image);
  heif_encoder_release(encoder);
  return data;
}

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

Decoded DecodeJpeg(const std::string& path) {
  Decoded result;
  FILE* file = fopen(path.c_str(), "rb");
  if (!file) return result;
  jpeg_decompress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  result.width = static_cast<int>(info.output_width);
  result.height = static_cast<int>(info.output_height);
  result.rgb.resize(static_cast<size_t>(result.width) * result.height * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = &result.rgb[static_cast<size_t>(info.output_scanline) * result.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  fclose(file);
  return result;
}

bool Reddish(const uint8_t* pixel) { return pixel[0] > 200 && pixel[2] < 60; }
bool Bluish(const uint8_t* pixel) { return pixel[2] > 200 && pixel[0] < 60; }

// The Exif facts the JPEG keeps.
struct ExifSeen {
  int orientation = 0;
  std::string date;
  std::string latitude_ref;
  int width = 0;
  int height = 0;
};

ExifSeen ReadExif(const std::string& jpeg_path) {
  ExifSeen seen;
  ExifData* data = exif_data_new_from_file(jpeg_path.c_str());
  if (!data) return seen;
  const ExifByteOrder order = exif_data_get_byte_order(data);
  auto number = [&](ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    if (!entry) return 0;
    return entry->format == EXIF_FORMAT_SHORT ? static_cast<int>(exif_get_short(entry->data, order))
                                              : static_cast<int>(exif_get_long(entry->data, order));
  };
  auto text = [&](ExifIfd ifd, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[ifd], tag);
    return entry ? std::string(reinterpret_cast<char*>(entry->data)) : std::string();
  };
  seen.orientation = number(EXIF_IFD_0, EXIF_TAG_ORIENTATION);
  seen.date = text(EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
  seen.width = number(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION);
  seen.height = number(EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION);
  seen.latitude_ref = text(EXIF_IFD_GPS, static_cast<ExifTag>(EXIF_TAG_GPS_LATITUDE_REF));
  exif_data_unref(data);
  return seen;
}

class HeicConversionTest : public testing::Test {
 protected:
  void SetUp() override {
    // 64 x 32 stored, turned a quarter clockwise when shown: 32 x 64 with
    // the red half on top. The Exif block says so too, as a phone's does.
    heic_ = MakeHeic(64, 32, heif_orientation_rotate_90_cw, CameraExif(6, 64, 32));
    if (heic_.empty()) SKIP_FOR_MISSING("this libheif has no HEVC encoder: no HEIC to convert");
  }
  std::string heic_;
  TempDir dir_;
};

TEST_F(HeicConversionTest, ExportedJpegStandsAsShownAndKeepsExifAndTime) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  WriteFile(device + "/DCIM/100APPLE/IMG_0700.HEIC", heic_);
  WriteFile(device + "/DCIM/100APPLE/IMG_0701.heif", heic_);
  FixtureDevice phone(device);
  const std::string out = dir_.Sub("out");
  ExportCatalogInfo request(CatalogType::CameraRoll);
  FillRequest(request, out,
              {{"DCIM/100APPLE/IMG_0700.HEIC", "", "IMG_0700"},
               {"DCIM/100APPLE/IMG_0701.heif", "", "IMG_0701"},
               {"DCIM/100APPLE/IMG_0005.JPG", "", "IMG_0005"}});
  request.convert_heic = true;
  const ExportSummary summary = DeviceFileExporter(phone.get(), nullptr).Run(request);
  EXPECT_TRUE(summary.failures.empty());
  EXPECT_TRUE(summary.warnings.empty());
  EXPECT_EQ(ListTree(out),
            (std::vector<std::string>{"IMG_0005.JPG", "IMG_0700.jpg", "IMG_0701.jpg"}));
  // A JPEG is copied as it is.
  EXPECT_EQ(ReadFile(out + "/IMG_0005.JPG"), ReadFile(device + "/DCIM/100APPLE/IMG_0005.JPG"));

  const Decoded jpeg = DecodeJpeg(out + "/IMG_0700.jpg");
  ASSERT_EQ(jpeg.width, 32);
  ASSERT_EQ(jpeg.height, 64);
  EXPECT_TRUE(Reddish(jpeg.At(16, 4)));
  EXPECT_TRUE(Bluish(jpeg.At(16, 60)));
  // Upright already: a viewer that follows the orientation must not turn
  // it again.
  const ExifSeen exif = ReadExif(out + "/IMG_0700.jpg");
  EXPECT_EQ(exif.orientation, 1);
  EXPECT_EQ(exif.date, kDate);
  EXPECT_EQ(exif.latitude_ref, "N");
  EXPECT_EQ(exif.width, 32);
  EXPECT_EQ(exif.height, 64);

  // Without the option a HEIC stays what it is.
  const std::string plain = dir_.Sub("plain");
  ExportCatalogInfo unconverted(CatalogType::CameraRoll);
  FillRequest(unconverted, plain, {{"DCIM/100APPLE/IMG_0700.HEIC", "", "IMG_0700"}});
  DeviceFileExporter(phone.get(), nullptr).Run(unconverted);
  EXPECT_EQ(ReadFile(plain + "/IMG_0700.HEIC"), heic_);
}

TEST_F(HeicConversionTest, VerifiedAndSkippedWhenExportedAgain) {
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  WriteFile(device + "/DCIM/100APPLE/IMG_0700.HEIC", heic_);
  FixtureDevice phone(device);
  const std::string out = dir_.Sub("out");
  for (int run = 0; run < 2; ++run) {
    ExportCatalogInfo request(CatalogType::CameraRoll);
    FillRequest(request, out, {{"DCIM/100APPLE/IMG_0700.HEIC", "", "IMG_0700"}});
    request.convert_heic = true;
    request.verify = true;
    request.skip_existing = true;
    const ExportSummary summary = DeviceFileExporter(phone.get(), nullptr).Run(request);
    // The JPEG is checked against itself, not against the HEIC it came from.
    EXPECT_TRUE(summary.failures.empty()) << run;
    EXPECT_TRUE(summary.warnings.empty()) << run;
    // Found again by its JPEG name and time, whatever its size.
    EXPECT_EQ(summary.already_there, run == 0 ? 0u : 1u);
    EXPECT_EQ(ListTree(out), std::vector<std::string>{"IMG_0700.jpg"}) << run;
  }
}

TEST_F(HeicConversionTest, JpegTakesTheTimeOfItsSource) {
  const std::string source = dir_.Sub("IMG.HEIC");
  WriteFile(source, heic_);
  const struct timespec times[2] = {{1641092645, 0}, {1641092645, 500000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), times, 0), 0);
  int error = 0;
  ASSERT_EQ(HeicJpegConverter::Convert(source, dir_.Sub("IMG.jpg"), &error),
            HeicJpegConverter::Outcome::kConverted);
  struct stat st;
  ASSERT_EQ(stat(dir_.Sub("IMG.jpg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1641092645);
  EXPECT_EQ(st.st_mtim.tv_nsec, 500000000);
}

// A HEIC of one image (no grid) whose 'ispe' box (the size it declares)
// says width x height.
std::string DeclaringSize(uint32_t width, uint32_t height) {
  std::string heic = MakeHeic(64, 32, heif_orientation_normal, "", false);
  const size_t box = heic.find("ispe");
  if (box == std::string::npos) return "";
  for (int i = 0; i < 4; ++i) {
    heic[box + 8 + i] = static_cast<char>(width >> (24 - 8 * i));
    heic[box + 12 + i] = static_cast<char>(height >> (24 - 8 * i));
  }
  return heic;
}

TEST_F(HeicConversionTest, PicturesThatCannotBeConvertedAreExportedAsTheyAre) {
  struct Case {
    const char* what;
    std::string bytes;
    HeicJpegConverter::Outcome outcome;
  };
  const std::vector<Case> cases = {
      {"not a picture", "ftypheic, but nothing else", HeicJpegConverter::Outcome::kUnreadable},
      {"cut short", heic_.substr(0, heic_.size() / 2), HeicJpegConverter::Outcome::kUnreadable},
      // 50000 x 50000: 7.5 GB decoded; refused before any decoding.
      {"declares a huge size", DeclaringSize(50000, 50000), HeicJpegConverter::Outcome::kTooLarge},
  };
  const std::string device = dir_.Sub("phone");
  ASSERT_TRUE(WriteFixture(device));
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    ASSERT_FALSE(cases[i].bytes.empty());
    const std::string name = "BAD_" + std::to_string(i);
    WriteFile(device + "/DCIM/100APPLE/" + name + ".HEIC", cases[i].bytes);

    int error = 0;
    const std::string target = dir_.Sub(name + ".jpg");
    WriteFile(dir_.Sub(name + ".HEIC"), cases[i].bytes);
    EXPECT_EQ(HeicJpegConverter::Convert(dir_.Sub(name + ".HEIC"), target, &error),
              cases[i].outcome);
    EXPECT_FALSE(PathExists(target));
  }

  FixtureDevice phone(device);
  const std::string out = dir_.Sub("out");
  ExportCatalogInfo request(CatalogType::CameraRoll);
  FillRequest(request, out,
              {{"DCIM/100APPLE/BAD_0.HEIC", "", "BAD_0"},
               {"DCIM/100APPLE/BAD_2.HEIC", "", "BAD_2"},
               {"DCIM/100APPLE/IMG_0005.JPG", "", "IMG_0005"}});
  request.convert_heic = true;
  const ExportSummary summary = DeviceFileExporter(phone.get(), nullptr).Run(request);
  // Exported, as they are, and counted so; the report names them.
  EXPECT_EQ(summary.written.size(), 3u);
  EXPECT_TRUE(summary.failures.empty());
  EXPECT_EQ(ListTree(out), (std::vector<std::string>{"BAD_0.HEIC", "BAD_2.HEIC", "IMG_0005.JPG"}));
  EXPECT_EQ(ReadFile(out + "/BAD_2.HEIC"), cases[2].bytes);
  ASSERT_EQ(summary.warnings.size(), 2u);
  EXPECT_EQ(summary.warnings[0].title, "BAD_0");
  EXPECT_EQ(summary.warnings[0].path, "DCIM/100APPLE/BAD_0.HEIC");
  EXPECT_EQ(summary.warnings[0].reason,
            "exported as HEIC, since it could not be converted to JPEG (the picture could not "
            "be decoded)");
  EXPECT_EQ(summary.warnings[1].reason,
            "exported as HEIC, since it could not be converted to JPEG (the picture is too "
            "large)");

  // A JPEG that cannot be written: the HEIC is not lost either.
  int error = 0;
  WriteFile(dir_.Sub("taken.jpg"), "mine");
  WriteFile(dir_.Sub("good.HEIC"), heic_);
  EXPECT_EQ(HeicJpegConverter::Convert(dir_.Sub("good.HEIC"), dir_.Sub("taken.jpg"), &error),
            HeicJpegConverter::Outcome::kWriteFailed);
  EXPECT_EQ(error, EEXIST);
  EXPECT_EQ(ReadFile(dir_.Sub("taken.jpg")), "mine");
}

}  // namespace
