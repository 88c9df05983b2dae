// The camera roll's videos and Live Photos, and the capture dates read from
// HEIC pictures and video headers: from a fixture device, and the header
// readers on broken and hostile files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <map>
#include <memory>

#include "capture_time.h"
#include "device_fixture.h"
#include "heif_exif.h"
#include "missing_prerequisite.h"
#include "movie_header.h"
#include "picture_time.h"
#include "temp_dir.h"

namespace {

class CameraRollTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Video headers keep UTC; the lists show local time.
    setenv("TZ", "UTC", 1);
    tzset();
    root_ = new TempDir;
    ASSERT_TRUE(WriteFixture(Device(), {}));
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Device() { return root_->Sub("phone"); }
  static bool HasHeic() { return !ReadFile(Device() + "/DCIM/100APPLE/IMG_0003.HEIC").empty(); }

  // The camera roll's items by path.
  std::map<std::string, plist_t> Roll(korv::PodDevice* device) {
    roll_.reset(new Tree(device->GetCameraRollList(0, 0)));
    std::map<std::string, plist_t> items;
    plist_t list = Items(roll_->get());
    for (uint32_t i = 0; i < plist_array_get_size(list); ++i) {
      plist_t item = plist_array_get_item(list, i);
      items[Str(item, "path")] = item;
    }
    return items;
  }

  static TempDir* root_;
  std::unique_ptr<Tree> roll_;
};

TempDir* CameraRollTest::root_ = nullptr;

TEST_F(CameraRollTest, LivePhotoIsOneItemAndVideosCarryTheirHeaders) {
  OpenDevice device(Device());
  std::map<std::string, plist_t> roll = Roll(device.get());
  // The pair: listed once, as its picture, with its video beside it.
  ASSERT_EQ(roll.count("DCIM/100APPLE/IMG_0006.JPG"), 1u);
  EXPECT_EQ(roll.count("DCIM/100APPLE/IMG_0006.MOV"), 0u);
  plist_t live = roll["DCIM/100APPLE/IMG_0006.JPG"];
  EXPECT_EQ(Str(live, "companion"), "DCIM/100APPLE/IMG_0006.MOV");
  EXPECT_EQ(Uint(live, "companion_size"),
            ReadFile(Device() + "/DCIM/100APPLE/IMG_0006.MOV").size());
  EXPECT_EQ(Str(live, "time"), "2024-05-04 17:20:00");  // the picture's Exif date
  EXPECT_FALSE(HasKeyOfType(live, "duration", PLIST_UINT));

  const struct {
    const char* path;
    const char* time;
    uint64_t duration_ms;
  } videos[] = {
      // The movie header's creation time, not the file's date.
      {"DCIM/100APPLE/IMG_0004.MOV", "2024-05-03 11:58:20", 12500},
      // Creation time 0: not known, so the file's date.
      {"DCIM/100APPLE/IMG_0007.MP4", "2024-05-05 08:15:00", 3000},
  };
  for (const auto& video : videos) {
    ASSERT_EQ(roll.count(video.path), 1u) << video.path;
    EXPECT_EQ(Str(roll[video.path], "time"), video.time) << video.path;
    EXPECT_EQ(Uint(roll[video.path], "duration"), video.duration_ms) << video.path;
    EXPECT_EQ(Str(roll[video.path], "companion"), "") << video.path;
  }
  // A picture on its own has neither.
  EXPECT_FALSE(HasKeyOfType(roll["DCIM/100APPLE/IMG_0001.JPG"], "companion", PLIST_STRING));

  if (!HasHeic()) SKIP_FOR_MISSING("this libheif cannot encode HEIC");
  // Its Exif date, not the file's (2024-05-02 10:00).
  EXPECT_EQ(Str(roll["DCIM/100APPLE/IMG_0003.HEIC"], "time"), "2022-01-02 03:04:05");
}

// A source over bytes that counts what is asked of it.
struct CountingSource {
  std::string bytes;
  uint64_t calls = 0;
  uint64_t asked = 0;
  korv::RangeSource source;

  explicit CountingSource(std::string data) : bytes(std::move(data)) {
    source = korv::RangeSource("", bytes.size(),
                               [this](uint64_t offset, uint64_t length, std::string* out) {
                                 ++calls;
                                 asked += length;
                                 if (offset > bytes.size()) return false;
                                 *out = bytes.substr(offset, length);
                                 return true;
                               });
  }
};

std::string Be32(uint32_t v) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>(v >> shift & 0xFF);
  return s;
}

std::string Box(const std::string& type, const std::string& body) {
  return Be32(static_cast<uint32_t>(8 + body.size())) + type + body;
}

// A version 0 movie header body: created (seconds since 1904), timescale,
// duration.
std::string MovieHeaderBody(uint32_t created, uint32_t timescale, uint32_t duration) {
  return Be32(0) + Be32(created) + Be32(created) + Be32(timescale) + Be32(duration) +
         std::string(80, '\0');
}

TEST(MovieHeaderTest, HostileBoxesEndCleanlyWithoutReadingTheFile) {
  const uint32_t created = 2082844800u + 1700000000u;  // 2023-11-14 22:13:20 UTC
  const std::string mvhd = Box("mvhd", MovieHeaderBody(created, 600, 6000));
  const std::string ftyp = Box("ftyp", "qt  " + Be32(0) + "qt  ");
  std::string nested = Box("mvhd", MovieHeaderBody(created, 600, 6000));
  for (int i = 0; i < 2000; ++i) nested = Box("moov", nested);
  std::string tiny_boxes;
  for (int i = 0; i < 100000; ++i) tiny_boxes += Box("free", "");
  const std::string big_mdat =
      Be32(1) + "mdat" + std::string("\x00\x00\x00\x01\x00\x00\x00\x00", 8);

  const struct {
    const char* name;
    std::string file;
    int64_t creation_time;
    uint64_t duration_ms;
  } cases[] = {
      {"a whole movie", ftyp + Box("mdat", std::string(5000, 'x')) + Box("moov", mvhd), 1700000000,
       10000},
      {"empty file", "", 0, 0},
      {"box of size 0 (to the end) before the movie", ftyp + Be32(0) + "mdat" + Box("moov", mvhd),
       0, 0},
      {"movie box of size 0 runs to the end", ftyp + Be32(0) + "moov" + mvhd, 1700000000, 10000},
      {"box size past the end", ftyp + Be32(0x7FFFFFFF) + "moov" + mvhd, 0, 0},
      {"box smaller than its header", ftyp + Be32(4) + "free" + Box("moov", mvhd), 0, 0},
      {"64-bit size past the end", ftyp + big_mdat + Box("moov", mvhd), 0, 0},
      {"64-bit size smaller than its header",
       ftyp + Be32(1) + "moov" + std::string(7, '\0') + "\x08" + mvhd, 0, 0},
      {"header cut short", ftyp.substr(0, 6), 0, 0},
      {"movie header larger than the movie box",
       ftyp + Box("moov", Be32(4000) + "mvhd" + MovieHeaderBody(created, 600, 6000)), 0, 0},
      {"movie header cut short", ftyp + Box("moov", Box("mvhd", std::string(10, '\1'))), 0, 0},
      {"timescale 0", ftyp + Box("moov", Box("mvhd", MovieHeaderBody(created, 0, 6000))),
       1700000000, 0},
      {"creation time 0, duration unknown",
       ftyp + Box("moov", Box("mvhd", MovieHeaderBody(0, 600, 0xFFFFFFFF))), 0, 0},
      {"deep nesting", ftyp + nested, 0, 0},
      {"a hundred thousand tiny boxes", tiny_boxes + Box("moov", mvhd), 0, 0},
  };
  for (const auto& c : cases) {
    CountingSource file(c.file);
    const korv::MovieHeader header = korv::MovieHeader::Read(file.source);
    EXPECT_EQ(header.creation_time, c.creation_time) << c.name;
    EXPECT_EQ(header.duration_ms, c.duration_ms) << c.name;
    // A few box headers and the movie box (or its head), whatever the file.
    EXPECT_LE(file.calls, 65u) << c.name;
    EXPECT_LE(file.asked, 64u * 16 + 64 * 1024) << c.name;
  }
}

// The metadata a phone adds to a movie box: the creation date is found by
// its key's number, and anything unlike it gives no date.
TEST(MovieHeaderTest, PhonesCreationDateComesFromTheMovieMetadata) {
  const std::string mvhd = Box("mvhd", MovieHeaderBody(2082844800u + 1700000000u, 600, 6000));
  const std::string ftyp = Box("ftyp", "qt  " + Be32(0) + "qt  ");
  auto key = [](const std::string& name) { return Be32(8 + name.size()) + "mdta" + name; };
  auto value = [](uint32_t number, uint32_t type, const std::string& text) {
    const std::string data = Box("data", Be32(type) + Be32(0) + text);
    return Be32(8 + data.size()) + Be32(number) + data;
  };
  const std::string keys = Box("keys", Be32(0) + Be32(2) + key("com.apple.quicktime.make") +
                                           key("com.apple.quicktime.creationdate"));
  const std::string handler = Box("hdlr", std::string(8, '\0') + "mdta" + std::string(13, '\0'));
  const std::string date = "2023-09-22T18:34:05+0200";
  const struct {
    const char* name;
    std::string metadata;
    const char* creation_date;
  } cases[] = {
      {"QuickTime's form",
       Box("meta", handler + keys + Box("ilst", value(1, 1, "Apple") + value(2, 1, date))),
       "2023-09-22T18:34:05+0200"},
      {"the ISO form, with a version",
       Box("meta", Be32(0) + handler + keys + Box("ilst", value(2, 1, date))),
       "2023-09-22T18:34:05+0200"},
      {"the value under another key's number",
       Box("meta", handler + keys + Box("ilst", value(1, 1, date))), ""},
      {"not text", Box("meta", handler + keys + Box("ilst", value(2, 23, date))), ""},
      {"no keys", Box("meta", handler + Box("ilst", value(2, 1, date))), ""},
      {"a key longer than its box",
       Box("meta", handler + Box("keys", Be32(0) + Be32(1) + Be32(4000) + "mdta") +
                       Box("ilst", value(1, 1, date))),
       ""},
  };
  for (const auto& c : cases) {
    CountingSource file(ftyp + Box("mdat", std::string(100000, 'x')) +
                        Box("moov", mvhd + c.metadata));
    const korv::MovieHeader header = korv::MovieHeader::Read(file.source);
    EXPECT_EQ(header.creation_date, c.creation_date) << c.name;
    EXPECT_EQ(header.creation_time, 1700000000) << c.name;
    EXPECT_LE(file.calls, 3u) << c.name;  // the first boxes, the movie's header, the movie
  }
  // Behind a movie box too large to read whole, a child header at a time.
  CountingSource large(
      ftyp + Box("moov", mvhd + Box("trak", std::string(200000, '\0')) +
                             Box("meta", handler + keys + Box("ilst", value(2, 1, date)))));
  EXPECT_EQ(korv::MovieHeader::Read(large.source).creation_date, date);
  EXPECT_LT(large.asked, 16u * 1024);
}

// The two forms of a capture time: the wall clock as the phone showed it,
// and the moment, exact where the file states its offset and in this
// computer's zone where it does not.
TEST(CaptureTimeTest, WallClockAndMomentFromEveryForm) {
  setenv("TZ", "Europe/Berlin", 1);
  tzset();
  const struct {
    const char* date;
    const char* offset;  // Exif; nullptr: the date is ISO 8601
    const char* shown;   // "" when not a time
    int64_t moment;
  } cases[] = {
      {"2021:02:13 11:03:31", "-06:00", "2021-02-13 11:03:31", 1613235811},
      {"2023:10:31 11:44:43", "+01:00", "2023-10-31 11:44:43", 1698749083},
      {"2024:07:14 15:30:00", "+05:30", "2024-07-14 15:30:00", 1720951200},
      // No offset, or a blank one: Berlin's summer time, two hours ahead.
      {"2024:07:14 15:30:00", "", "2024-07-14 15:30:00", 1720963800},
      {"2024:07:14 15:30:00", "   :  ", "2024-07-14 15:30:00", 1720963800},
      {"2024:02:29 00:00:00", "+00:00", "2024-02-29 00:00:00", 1709164800},
      // Impossible dates are no dates.
      {"2024:13:45 99:99:99", "+01:00", "", 0},
      {"2023:02:29 12:00:00", "", "", 0},
      {"2024:04:31 12:00:00", "", "", 0},
      {"0000:00:00 00:00:00", "", "", 0},
      {"2024:05:01 24:00:00", "", "", 0},
      {"    :  :     :  :  ", "", "", 0},
      {"2024-05-01 12:00:00", "", "", 0},
      // QuickTime's creation date, with its offset in either form or Z.
      {"2023-09-22T18:34:05+0200", nullptr, "2023-09-22 18:34:05", 1695400445},
      {"2023-09-22T18:34:05.123+02:00", nullptr, "2023-09-22 18:34:05", 1695400445},
      {"2023-09-22T16:34:05Z", nullptr, "2023-09-22 16:34:05", 1695400445},
      {"2023-09-22T18:34:05", nullptr, "", 0},
      {"2023-09-22T18:34:05+2", nullptr, "", 0},
      {"2023-09-22T18:34:05+0200x", nullptr, "", 0},
  };
  for (const auto& c : cases) {
    const korv::CaptureTime time = c.offset ? korv::CaptureTime::FromExif(c.date, c.offset)
                                            : korv::CaptureTime::FromIso8601(c.date);
    EXPECT_EQ(time.text, c.shown) << c.date;
    if (time.known()) {
      EXPECT_EQ(time.instant, c.moment) << c.date;
    }
  }
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST_F(CameraRollTest, HeicExifIsReadFromItsBoxesOnly) {
  if (!HasHeic()) SKIP_FOR_MISSING("this libheif cannot encode HEIC");
  const std::string heic = ReadFile(Device() + "/DCIM/100APPLE/IMG_0003.HEIC");
  EXPECT_EQ(korv::PictureTime::FromHeif(korv::RangeSource::InMemory(heic)).text,
            "2022-01-02 03:04:05");
  // Behind a large box the file's end is never read: the reads stay far
  // below the file's size.
  CountingSource padded(heic + Box("free", std::string(8 << 20, '\0')));
  EXPECT_EQ(korv::PictureTime::FromHeif(padded.source).text, "2022-01-02 03:04:05");
  EXPECT_LT(padded.asked, 256u * 1024);
  // Cut anywhere, or a byte changed: a date or nothing.
  for (size_t length = 0; length < heic.size(); length += 7) {
    const std::string date =
        korv::PictureTime::FromHeif(korv::RangeSource::InMemory(heic.substr(0, length))).text;
    EXPECT_TRUE(date.empty() || date == "2022-01-02 03:04:05") << length;
  }
  // A HEIC without an Exif block, and a file that is no HEIC at all.
  EXPECT_EQ(korv::HeifExif::Read(korv::RangeSource::InMemory(std::string(4000, 'x'))), "");
}

// Pictures listed without their dates get, from ReadPictureDates, the
// very items a listing with dates gives; a stop ends the reading.
TEST_F(CameraRollTest, DatesLeftForLaterArriveAsTheListingWithDatesHasThem) {
  OpenDevice dated(Device());
  const std::map<std::string, plist_t> expected = Roll(dated.get());
  ASSERT_GE(expected.size(), 5u);
  std::unique_ptr<Tree> expected_tree = std::move(roll_);

  OpenDevice later(Device());
  later->LeavePictureDatesForLater();
  const std::map<std::string, plist_t> undated = Roll(later.get());
  ASSERT_EQ(undated.size(), expected.size());
  for (const auto& [path, item] : undated) {
    ASSERT_EQ(expected.count(path), 1u) << path;
    EXPECT_EQ(Str(item, "time"), "") << path;
    EXPECT_FALSE(HasKeyOfType(item, "taken", PLIST_UINT)) << path;
    EXPECT_EQ(Uint(item, "size"), Uint(expected.at(path), "size")) << path;
    EXPECT_EQ(Str(item, "companion"), Str(expected.at(path), "companion")) << path;
  }

  std::map<std::string, std::unique_ptr<Tree>> arrived;
  auto keep = [](plist_t item, void* user) {
    auto* into = static_cast<std::map<std::string, std::unique_ptr<Tree>>*>(user);
    (*into)[Str(item, "path")] = std::make_unique<Tree>(plist_copy(item));
    return 0;
  };
  EXPECT_TRUE(later->ReadPictureDates(keep, &arrived));
  // The photos' dates come too.
  const Tree photos(later->GetPhotoList(0, 0));
  ASSERT_EQ(arrived.size(), expected.size() + plist_array_get_size(Items(photos.get())));
  for (const auto& [path, item] : expected) {
    ASSERT_EQ(arrived.count(path), 1u) << path;
    plist_t dated_item = arrived[path]->get();
    EXPECT_EQ(Str(dated_item, "time"), Str(item, "time")) << path;
    EXPECT_EQ(Uint(dated_item, "taken"), Uint(item, "taken")) << path;
    EXPECT_EQ(Uint(dated_item, "duration"), Uint(item, "duration")) << path;
  }

  int calls = 0;
  auto stop = [](plist_t, void* user) {
    ++*static_cast<int*>(user);
    return -1;
  };
  EXPECT_FALSE(later->ReadPictureDates(stop, &calls));
  EXPECT_EQ(calls, 1);

  // Without being asked to leave them, the lists carry the dates and there
  // is nothing left to read.
  calls = 0;
  EXPECT_TRUE(dated->ReadPictureDates(stop, &calls));
  EXPECT_EQ(calls, 0);
}

}  // namespace
