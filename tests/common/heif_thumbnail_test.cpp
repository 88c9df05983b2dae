#include "pictures/heif_thumbnail.h"

#include <gtest/gtest.h>
#include <korv_device/range_source.h>

#include <string>

#include "picture_writer.h"
#include "pictures/thumbnail_maker.h"
#include "temp_dir.h"

namespace {

std::string Be(uint64_t value, int bytes) {
  std::string out;
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

std::string Box(const std::string& type, const std::string& body) {
  return Be(8 + body.size(), 4) + type + body;
}

std::string FullBox(const std::string& type, const std::string& body) {
  return Box(type, std::string(4, '\0') + body);
}

// A HEIF file of count items whose data are all the same length bytes.
std::string ItemsSharingTheirBytes(int count, uint64_t length) {
  std::string infos = Be(static_cast<uint64_t>(count), 2);
  for (int i = 1; i <= count; ++i)
    infos += Box("infe", "\x02" + std::string(3, '\0') + Be(static_cast<uint64_t>(i), 2) +
                             Be(0, 2) + "hvc1" + '\0');
  const std::string ftyp = Box("ftyp", std::string("heic") + Be(0, 4) + "mif1heic");
  auto meta = [&](uint64_t data_at) {
    std::string locations = Be(0x4400, 2) + Be(static_cast<uint64_t>(count), 2);
    for (int i = 1; i <= count; ++i)
      locations += Be(static_cast<uint64_t>(i), 2) + Be(0, 2) + Be(0, 2) + Be(1, 2) +
                   Be(data_at, 4) + Be(length, 4);
    return FullBox("meta", FullBox("hdlr", Be(0, 4) + "pict" + std::string(13, '\0')) +
                               FullBox("pitm", Be(1, 2)) + FullBox("iinf", infos) +
                               Box("iloc", "\x01" + std::string(3, '\0') + locations));
  };
  const uint64_t data_at = ftyp.size() + meta(0).size() + 8;
  return ftyp + meta(data_at) + Box("mdat", std::string(length, '\x11'));
}

korv::RangeSource InMemory(const std::string& bytes, uint64_t readable) {
  return korv::RangeSource("picture.heic", bytes.size(),
                           [&bytes, readable](uint64_t offset, uint64_t length, std::string* out) {
                             // Past readable, the device is gone (a cable pulled).
                             if (offset > bytes.size() || offset + length > readable) return false;
                             *out = bytes.substr(offset, length);
                             return true;
                           });
}

// A read of the device that fails, wherever it fails, is no thumbnail:
// libheif never sees it, so it cannot end the program.
TEST(HeifThumbnailTest, AReadThatFailsIsNoThumbnailAndNoAbort) {
  TempDir dir;
  const std::string path = dir.Sub("grain.heic");
  ASSERT_TRUE(PictureWriter::Heic(PictureWriter::Halves(640, 480, *wxRED, *wxBLUE, 60), path, 0));
  const std::string bytes = ReadFile(path);
  // Its pixels lie past the head the thumbnail maker reads first.
  ASSERT_GT(bytes.size(), 100u * 1024);
  for (uint64_t readable : {uint64_t{70 * 1024}, uint64_t{bytes.size() / 2},
                            uint64_t{bytes.size() - 1}, uint64_t{bytes.size()}}) {
    const korv::RangeSource source = InMemory(bytes, readable);
    EXPECT_EQ(ThumbnailMaker::Make(source, 100).IsOk(), readable == bytes.size()) << readable;
  }
}

// libheif reads every item's data while it opens a file: items that claim
// the same megabyte thousands of times are refused before any of it is
// read, or libheif would copy gigabytes.
TEST(HeifThumbnailTest, ItemsClaimingTheSameBytesManyTimesAreRefusedUnread) {
  const uint64_t length = 1 << 20;
  const std::string bytes = ItemsSharingTheirBytes(2000, length);
  const korv::RangeSource source = InMemory(bytes, bytes.size());
  EXPECT_FALSE(ThumbnailMaker::Make(source, 100).IsOk());
  EXPECT_LT(source.bytes_read(), length);
  // The same items each with bytes of their own are looked at.
  const std::string one = ItemsSharingTheirBytes(1, length);
  const korv::RangeSource honest = InMemory(one, one.size());
  ThumbnailMaker::Make(honest, 100);
  EXPECT_GE(honest.bytes_read(), length);
}

}  // namespace
