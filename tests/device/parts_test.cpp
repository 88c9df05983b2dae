// The library's parts that guard against outside input: device paths, Exif
// data of any shape, the configuration file, property lists, databases.
#include <gtest/gtest.h>
#include <korv_device/safe_plist.h>

#include <set>

#include "device_config.h"
#include "device_fixture.h"
#include "device_path.h"
#include "init_result_table.h"
#include "picture_time.h"
#include "sqlite_database.h"
#include "sqlite_statement.h"
#include "temp_dir.h"
#include "utf8_text.h"

namespace {

TEST(DevicePathTest, NormalizesOrRefuses) {
  const struct {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {
      {"DCIM/100APPLE/IMG_0001.JPG", true, "DCIM/100APPLE/IMG_0001.JPG"},
      {"/DCIM//100APPLE/./IMG_0001.JPG", true, "DCIM/100APPLE/IMG_0001.JPG"},
      {"Books/Alice.epub/", true, "Books/Alice.epub"},
      {"/", true, ""},
      {"..", false, ""},
      {"a/../b", false, ""},  // refused even though it stays inside
      {"/../etc/passwd", false, ""},
      {"a/b/..", false, ""},
      {"..hidden/x", true, "..hidden/x"},
      {"a/...", true, "a/..."},
  };
  for (const auto& c : cases) {
    std::string out = "unchanged";
    EXPECT_EQ(korv::DevicePath::Normalize(c.in, &out), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
  std::string out;
  EXPECT_FALSE(korv::DevicePath::Normalize(std::string("a\0b", 3), &out));
}

TEST(PictureTimeTest, ExifOfAnyShapeNeverReadsPastTheData) {
  TempDir dir;
  ASSERT_TRUE(WriteFixture(dir.Sub("d"), {}));
  std::string jpeg = ReadFile(dir.Sub("d/DCIM/100APPLE/IMG_0001.JPG"));
  EXPECT_EQ(korv::PictureTime::FromJpeg(jpeg).text, "2024-05-01 14:03:59");
  // Every truncation and a byte flipped at every place of the header: the
  // answer is a date or nothing, and the sanitizers watch the reads.
  for (size_t length = 0; length < 200 && length < jpeg.size(); ++length) {
    std::string date = korv::PictureTime::FromJpeg(jpeg.substr(0, length)).text;
    EXPECT_TRUE(date.empty() || date.size() == 19) << length;
  }
  for (size_t at = 0; at < 120; ++at) {
    for (unsigned char value : {0x00, 0xFF, 0x7F}) {
      std::string damaged = jpeg;
      damaged[at] = static_cast<char>(value);
      std::string date = korv::PictureTime::FromJpeg(damaged).text;
      EXPECT_TRUE(date.empty() || date.size() == 19) << at;
    }
  }
  EXPECT_EQ(korv::PictureTime::FromJpeg("not a picture").text, "");
}

TEST(DeviceConfigTest, ReadsEveryKeyAndReportsWhatItCannot) {
  TempDir dir;
  std::string file = dir.Sub("devices.conf");
  WriteFile(file,
            "[devices]\nfolders=/a;/b\nscan-mounts=maybe\nusb=false\n"
            "[simulated one]\ninit-result=locked\nawaiting-trust=true\nfolder=/c\nname=One\n"
            "product-type=iPad8,1\ninit-delay-ms=20\nchunk-delay-ms=5\n"
            "[simulated two]\ninit-result=sideways\n"
            "[other]\nx=1\n");
  korv::DeviceConfig config;
  config.LoadFrom(file);
  EXPECT_EQ(config.folders(), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_TRUE(config.scan_mounts());  // unreadable: the default
  EXPECT_FALSE(config.usb());
  ASSERT_EQ(config.simulated().size(), 2u);
  const korv::SimulatedDeviceConfig* one = config.FindSimulated("one");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->init_result, korv::kInitLocked);
  EXPECT_TRUE(one->awaiting_trust);
  EXPECT_EQ(one->folder, "/c");
  EXPECT_EQ(one->name, "One");
  EXPECT_EQ(one->product_type, "iPad8,1");
  EXPECT_EQ(one->init_delay_ms, 20);
  EXPECT_EQ(one->chunk_delay_ms, 5);
  EXPECT_EQ(config.FindSimulated("two")->init_result, korv::kInitFailed);
  ASSERT_EQ(config.problems().size(), 2u);
  EXPECT_NE(config.problems()[0].find("scan-mounts"), std::string::npos);
  EXPECT_NE(config.problems()[1].find("sideways"), std::string::npos);

  WriteFile(file, "not a key file [");
  korv::DeviceConfig broken;
  broken.LoadFrom(file);
  EXPECT_TRUE(broken.simulated().empty());
  EXPECT_EQ(broken.problems().size(), 1u);
}

TEST(InitResultTableTest, NamesAndNumbers) {
  korv::InitResult result = korv::kInitFailed;
  for (const auto& c :
       {std::make_pair("ready", 0), std::make_pair("failed", 1), std::make_pair("no-device", 3),
        std::make_pair("locked", 4), std::make_pair("12", 12)}) {
    ASSERT_TRUE(korv::InitResultTable::Parse(c.first, &result)) << c.first;
    EXPECT_EQ(result, c.second);
  }
  EXPECT_FALSE(korv::InitResultTable::Parse("", &result));
  EXPECT_FALSE(korv::InitResultTable::Parse("4x", &result));
  EXPECT_STREQ(korv::InitResultTable::Name(korv::kInitLocked), "locked");
  EXPECT_STREQ(korv::InitResultTable::Name(static_cast<korv::InitResult>(99)), "failed");
}

TEST(SafePlistTest, RefusesWhatLibplistCannotTake) {
  // Each array refers to the next one twice: 2^40 nodes once expanded.
  std::vector<std::string> doubling;
  for (uint32_t i = 1; i <= 40; ++i) doubling.push_back("\xA2" + Ref(i) + Ref(i));
  doubling.push_back("\xA0");
  const std::string utf16_nul = std::string("\x62\0a\0\0", 5);  // "a" NUL, UTF-16
  const struct {
    const char* name;
    std::string data;
    bool parsed;
  } cases[] = {
      {"XML as deep as allowed", NestedXml(korv::SafePlist::kMaxDepth), true},
      {"XML one deeper", NestedXml(korv::SafePlist::kMaxDepth + 1), false},
      {"XML 200,000 deep", NestedXml(200000), false},
      {"closing tags hidden in a comment still count as open",
       "<plist><array><!-- " + std::string(40, ' ') + "</array></array> -->" + NestedXml(32) +
           "</array></plist>",
       false},
      {"binary as deep as allowed", NestedBinary(korv::SafePlist::kMaxDepth), true},
      {"binary one deeper", NestedBinary(korv::SafePlist::kMaxDepth + 1), false},
      {"binary 200,000 deep", NestedBinary(200000), false},
      {"binary whose shared arrays multiply", BinaryPlist(doubling), false},
      {"binary dictionary with a NUL in a key",
       BinaryPlist({"\xD1" + Ref(1) + Ref(2), utf16_nul, "\x51x"}), false},
      {"binary dictionary with a NUL only in a value",
       BinaryPlist({"\xD1" + Ref(1) + Ref(2), "\x51k", utf16_nul}), true},
      {"binary with an offset table outside the file", NestedBinary(3).substr(0, 40), false},
  };
  for (const auto& c : cases) {
    plist_t root = korv::SafePlist::Parse(c.data.data(), c.data.size());
    EXPECT_EQ(root != nullptr, c.parsed) << c.name;
    if (root) plist_free(root);
  }
}

TEST(SafePlistTest, AStringWithANulIsABadValue) {
  const char kXml[] =
      "<plist><dict><key>bad</key><string>An\0na</string><key>good</key><string>Anna</string>"
      "</dict></plist>";
  const std::string xml(kXml, sizeof kXml - 1);
  plist_t root = korv::SafePlist::Parse(xml.data(), xml.size());
  ASSERT_TRUE(root);
  std::string value = "unchanged";
  EXPECT_FALSE(korv::SafePlist::StringValue(plist_dict_get_item(root, "bad"), &value));
  EXPECT_EQ(value, "unchanged");
  EXPECT_TRUE(korv::SafePlist::StringValue(plist_dict_get_item(root, "good"), &value));
  EXPECT_EQ(value, "Anna");
  EXPECT_FALSE(korv::SafePlist::StringValue(root, &value));  // not a string
  plist_free(root);
}

TEST(Utf8TextTest, EscapedPathsKeepEveryByteApart) {
  // The last two: a name that holds the character the first is shown with,
  // and the escape of that character's own first byte.
  const std::string names[] = {"IMG_\xE9.JPG",    "IMG_\xE8.JPG",         "IMG_\x80\xFF.JPG",
                               "caf\xC3\xA9",     "IMG_\xEF\x9F\xA9.JPG", "IMG_\xEF\x9F\xAF.JPG",
                               "IMG_\xEF\x9F.JPG"};
  std::set<std::string> escaped;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string e = korv::Utf8Text::EscapePath(name);
    EXPECT_EQ(korv::Utf8Text::Valid(e), e);
    EXPECT_EQ(korv::Utf8Text::UnescapePath(e), name);
    escaped.insert(e);
  }
  EXPECT_EQ(escaped.size(), sizeof names / sizeof names[0]);
  // Valid names without those characters stay as they are.
  EXPECT_EQ(korv::Utf8Text::EscapePath("caf\xC3\xA9 \xE7\xAC\xAC"), "caf\xC3\xA9 \xE7\xAC\xAC");
}

// Reading a device's database has a budget: a query that would run for
// good ends with a recorded reason.
TEST(SqliteDatabaseTest, AQueryWithoutEndStopsAtItsBudget) {
  TempDir dir;
  std::string file = dir.Sub("endless.db");
  ASSERT_EQ(RunProgram({"sqlite3", file, "CREATE TABLE t (x); INSERT INTO t VALUES (1);"}), 0);
  korv::SqliteDatabase db;
  ASSERT_TRUE(db.Open(file, korv::SqliteDatabase::kImmutable));
  korv::SqliteStatement endless(
      db, "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT count(*) FROM c");
  ASSERT_TRUE(endless.ok());
  EXPECT_EQ(endless.Step(), SQLITE_INTERRUPT);
  EXPECT_EQ(db.error(), "takes too long to read: interrupted");
}

}  // namespace
