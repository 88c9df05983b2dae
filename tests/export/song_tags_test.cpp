// The device library's tags written into exported songs, read back with
// TagLib and with an independent reader (mutagen), from real MP3, AAC,
// ALAC and FLAC files that ffmpeg encodes; the sound itself stays the
// device's, as ffmpeg's checksum of the audio packets shows.
#include <gtest/gtest.h>
#include <taglib/fileref.h>
#include <taglib/tpropertymap.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/device_file_exporter.h"
#include "export/export_item_info.h"
#include "export_fixture.h"
#include "fuse_volume.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"

namespace {

// The fields compared, as TagLib names them; numbers as "3/12".
using Tags = std::map<std::string, std::string>;

using Song = SongSpec;

// A song file ffmpeg writes: one second of sound, with tags of its own
// that the library's fields replace where it has them.
struct Encoding {
  const char* name;
  const char* file;  // on the device, below kFolder
  std::vector<std::string> codec;
};

const char kFolder[] = "iTunes_Control/Music/F10";

const Encoding kEncodings[] = {
    {"MP3", "MP3.mp3", {"-c:a", "libmp3lame", "-b:a", "64k", "-write_id3v1", "1"}},
    {"AAC", "AAC.m4a", {"-c:a", "aac", "-b:a", "64k"}},
    {"ALAC, index first", "ALAC.m4a", {"-c:a", "alac", "-movflags", "+faststart"}},
    {"FLAC", "FLAC.flac", {"-c:a", "flac"}},
};

ExportItemInfo* Item(const std::string& path, const Song& song) { return SongItem(path, song); }

// A request for songs of artist/album with tags written into the folder.
std::unique_ptr<ExportCatalogInfo> TaggedRequest(const std::string& folder) {
  auto request = std::make_unique<ExportCatalogInfo>(CatalogType::Music);
  request->export_folder = wxString::FromUTF8(folder.c_str());
  request->layout = "artist-album";
  request->write_tags = true;
  return request;
}

// "3" and a total "12" as "3/12"; "3" alone without one.
std::string Number(const std::string& number, const std::string& total) {
  if (number.empty()) return "";
  return total.empty() || total == "0" ? number : number + "/" + total;
}

// Tags as TagLib reads the exported file.
Tags ReadWithTagLib(const std::string& path) {
  TagLib::FileRef file(path.c_str());
  Tags tags;
  if (file.isNull()) return tags;
  const TagLib::PropertyMap properties = file.file()->properties();
  auto get = [&](const char* key) {
    auto found = properties.find(key);
    return found == properties.end() || found->second.isEmpty()
               ? std::string()
               : found->second.front().to8Bit(true);
  };
  for (const char* key :
       {"TITLE", "ARTIST", "ALBUMARTIST", "ALBUM", "DATE", "GENRE", "COMPOSER", "COMPILATION"})
    tags[key] = get(key);
  // FLAC keeps totals apart; the others as "3/12".
  tags["TRACKNUMBER"] = Number(get("TRACKNUMBER"), get("TRACKTOTAL"));
  tags["DISCNUMBER"] = Number(get("DISCNUMBER"), get("DISCTOTAL"));
  return tags;
}

// Tags as mutagen-inspect prints them ("KEY=VALUE" lines), in TagLib's
// names.
Tags ReadWithMutagen(const std::string& path) {
  std::string out;
  EXPECT_EQ(RunProgram({"mutagen-inspect", path}, &out), 0) << path;
  std::map<std::string, std::string> raw;
  size_t start = 0;
  for (size_t end = out.find('\n'); end != std::string::npos;
       start = end + 1, end = out.find('\n', start)) {
    const std::string line = out.substr(start, end - start);
    const size_t equals = line.find('=');
    if (equals == std::string::npos || line[0] == '-') continue;
    std::string key = line.substr(0, equals);
    for (char& c : key) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    raw[key] = line.substr(equals + 1);
  }
  auto get = [&](std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
      auto found = raw.find(key);
      if (found != raw.end()) return found->second;
    }
    return std::string();
  };
  // MP4 keeps a pair: "(3, 12)".
  auto pair = [&](const char* key) {
    std::string text = get({key});
    if (text.size() < 2 || text[0] != '(') return text;
    text = text.substr(1, text.size() - 2);
    const size_t comma = text.find(", ");
    return Number(text.substr(0, comma), text.substr(comma + 2));
  };
  Tags tags;
  tags["TITLE"] = get({"TIT2", "©NAM", "TITLE"});
  tags["ARTIST"] = get({"TPE1", "©ART", "ARTIST"});
  tags["ALBUMARTIST"] = get({"TPE2", "AART", "ALBUMARTIST"});
  tags["ALBUM"] = get({"TALB", "©ALB", "ALBUM"});
  tags["DATE"] = get({"TDRC", "©DAY", "DATE"});
  tags["GENRE"] = get({"TCON", "©GEN", "GENRE"});
  tags["COMPOSER"] = get({"TCOM", "©WRT", "COMPOSER"});
  const std::string compilation = get({"TCMP", "CPIL", "COMPILATION"});
  tags["COMPILATION"] = compilation == "True" ? "1" : compilation == "False" ? "" : compilation;
  if (raw.count("TRKN")) {
    tags["TRACKNUMBER"] = pair("TRKN");
    tags["DISCNUMBER"] = pair("DISK");
  } else {
    tags["TRACKNUMBER"] = Number(get({"TRCK", "TRACKNUMBER"}), get({"TRACKTOTAL"}));
    tags["DISCNUMBER"] = Number(get({"TPOS", "DISCNUMBER"}), get({"DISCTOTAL"}));
  }
  return tags;
}

// ffmpeg with its messages cut to errors, and what it printed in *out.
int Ffmpeg(std::vector<std::string> args, std::string* out = nullptr) {
  args.insert(args.begin(), {"ffmpeg", "-v", "error"});
  return RunProgram(args, out);
}

// ffmpeg's checksum of the audio packets, copied as they are.
std::string SoundChecksum(const std::string& path) {
  std::string out;
  EXPECT_EQ(Ffmpeg({"-i", path, "-map", "0:a", "-c", "copy", "-f", "md5", "-"}, &out), 0) << path;
  return out;
}

class SongTagsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    ASSERT_TRUE(WriteFixture(Device()));
    if (RunProgram({"ffmpeg", "-version"}) != 0 || RunProgram({"mutagen-inspect", "-h"}) != 0)
      return;
    MakeDirs(Device() + "/" + kFolder);
    for (const Encoding& encoding : kEncodings) {
      std::vector<std::string> argv = {
          "-f",        "lavfi",           "-i",        "sine=duration=1",
          "-metadata", "title=Old",       "-metadata", "artist=File Artist",
          "-metadata", "album=File Album"};
      argv.insert(argv.end(), encoding.codec.begin(), encoding.codec.end());
      argv.push_back(Device() + "/" + kFolder + "/" + encoding.file);
      ASSERT_EQ(Ffmpeg(argv), 0) << encoding.name;
    }
    ASSERT_EQ(
        Ffmpeg({"-f", "lavfi", "-i", "sine=duration=1", Device() + "/" + kFolder + "/WAVE.wav"}),
        0);
    // A song with its album's picture in it.
    ASSERT_EQ(Ffmpeg({"-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1",
                      root_->Sub("cover.jpg")}),
              0);
    ASSERT_EQ(Ffmpeg({"-f", "lavfi", "-i", "sine=duration=1", "-i", root_->Sub("cover.jpg"), "-map",
                      "0:a", "-map", "1:v", "-c:a", "libmp3lame", "-c:v", "copy", "-metadata:s:v",
                      "comment=Cover (front)", Device() + "/" + kFolder + "/COVER.mp3"}),
              0);
    tools_ = true;
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Device() { return root_->Sub("phone"); }

  static TempDir* root_;
  static bool tools_;
};

TempDir* SongTagsTest::root_ = nullptr;
bool SongTagsTest::tools_ = false;

TEST_F(SongTagsTest, TheLibrarysTagsAreWhatEveryReaderFinds) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg and mutagen-inspect write and read the songs");
  const std::string long_title(300, 'L');
  const struct {
    const char* name;
    Song song;
    Tags expected;  // fields not named here are expected empty
  } cases[] = {
      {"every field",
       {"Blue in Green", "Miles Davis", "Miles Davis", "Kind of Blue", 3, 5, 2, 2, 1959, "Jazz",
        "Bill Evans"},
       {{"TITLE", "Blue in Green"},
        {"ARTIST", "Miles Davis"},
        {"ALBUMARTIST", "Miles Davis"},
        {"ALBUM", "Kind of Blue"},
        {"TRACKNUMBER", "3/5"},
        {"DISCNUMBER", "2/2"},
        {"DATE", "1959"},
        {"GENRE", "Jazz"},
        {"COMPOSER", "Bill Evans"}}},
      {"missing fields keep the file's own",
       {"Only a Title"},
       {{"TITLE", "Only a Title"}, {"ARTIST", "File Artist"}, {"ALBUM", "File Album"}}},
      {"a compilation",
       {"Army of Me", "Björk", "Various Artists", "Hits", 17, 21, 1, 1, 1995, "", "", true},
       {{"TITLE", "Army of Me"},
        {"ARTIST", "Björk"},
        {"ALBUMARTIST", "Various Artists"},
        {"ALBUM", "Hits"},
        {"TRACKNUMBER", "17/21"},
        {"DISCNUMBER", "1/1"},
        {"DATE", "1995"},
        {"COMPILATION", "1"}}},
      {"non-ASCII text and numbers without totals",
       {"Für Elise — 第9番", "Ludwig van Beethoven", "", "Klavierstücke ♫", 9, 0, 2, 0, 0, "",
        "Guðmundsdóttir"},
       {{"TITLE", "Für Elise — 第9番"},
        {"ARTIST", "Ludwig van Beethoven"},
        {"ALBUM", "Klavierstücke ♫"},
        {"TRACKNUMBER", "9"},
        {"DISCNUMBER", "2"},
        {"COMPOSER", "Guðmundsdóttir"}}},
      {"a title longer than any file name",
       {long_title, "A", "", "B", 1},
       {{"TITLE", long_title}, {"ARTIST", "A"}, {"ALBUM", "B"}, {"TRACKNUMBER", "1"}}},
  };
  for (const Encoding& encoding : kEncodings) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(encoding.name) + ": " + c.name);
      TempDir out;
      std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(out.path());
      request->verify = true;
      const std::string path = std::string(kFolder) + "/" + encoding.file;
      request->item_list.Add(Item(path, c.song));
      FixtureDevice device(Device());
      const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
      ASSERT_EQ(summary.written.size(), 1u);
      EXPECT_EQ(summary.tags_not_written, 0u);
      const std::string file = std::string(summary.written[0].utf8_str());
      Tags expected;
      for (const char* key : {"TITLE", "ARTIST", "ALBUMARTIST", "ALBUM", "TRACKNUMBER",
                              "DISCNUMBER", "DATE", "GENRE", "COMPOSER", "COMPILATION"})
        expected[key] = "";
      for (const auto& [key, value] : c.expected) expected[key] = value;
      EXPECT_EQ(ReadWithTagLib(file), expected);
      EXPECT_EQ(ReadWithMutagen(file), expected);
      EXPECT_EQ(SoundChecksum(file), SoundChecksum(Device() + "/" + path));
    }
  }
}

TEST_F(SongTagsTest, AFormatWithoutTagsHereIsCopiedAsItIsAndCounted) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg writes the songs");
  TempDir out;
  std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(out.path());
  request->verify = true;
  const std::string wave = std::string(kFolder) + "/WAVE.wav";
  const std::string mp3 = std::string(kFolder) + "/MP3.mp3";
  request->item_list.Add(Item(wave, {"Wave", "A", "", "B", 1}));
  request->item_list.Add(Item(mp3, {"Mp3", "A", "", "B", 2}));
  FixtureDevice device(Device());
  const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
  ASSERT_EQ(summary.written.size(), 2u);
  EXPECT_EQ(summary.tags_not_written, 1u);
  EXPECT_EQ(ReadFile(out.Sub("A/B/01 Wave.wav")), ReadFile(Device() + "/" + wave));
  EXPECT_NE(ReadFile(out.Sub("A/B/02 Mp3.mp3")), ReadFile(Device() + "/" + mp3));

  // Without tags asked for, every song is the device's file byte for byte,
  // and nothing is counted.
  TempDir plain;
  request->export_folder = wxString::FromUTF8(plain.path().c_str());
  request->write_tags = false;
  const ExportSummary untouched = DeviceFileExporter(device.get(), nullptr).Run(*request);
  EXPECT_EQ(untouched.tags_not_written, 0u);
  EXPECT_EQ(ReadFile(plain.Sub("A/B/02 Mp3.mp3")), ReadFile(Device() + "/" + mp3));
}

TEST_F(SongTagsTest, ATaggedSongIsSkippedTheNextTimeThoughItsSizeDiffers) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg writes the songs");
  TempDir out;
  for (int run = 0; run < 2; ++run) {
    std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(out.path());
    request->skip_existing = true;
    request->item_list.Add(Item(std::string(kFolder) + "/AAC.m4a", {"Again", "A", "", "B", 1}));
    FixtureDevice device(Device());
    const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
    EXPECT_EQ(summary.written.size(), run == 0 ? 1u : 0u);
    EXPECT_EQ(summary.already_there, run == 0 ? 0u : 1u);
  }
  EXPECT_EQ(ListTree(out.path()), (std::vector<std::string>{"A/", "A/B/", "A/B/01 Again.m4a"}));
}

TEST_F(SongTagsTest, AnAlbumFolderGetsItsPictureOnceAndKeepsOneItHas) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg writes the songs");
  const std::string cover = std::string(kFolder) + "/COVER.mp3";
  TempDir out;
  MakeDirs(out.Sub("Mine/Kept"));
  WriteFile(out.Sub("Mine/Kept/cover.jpg"), "my own picture");
  std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(out.path());
  request->item_list.Add(Item(cover, {"One", "A", "", "Red", 1}));
  request->item_list.Add(Item(cover, {"Two", "A", "", "Red", 2}));
  request->item_list.Add(Item(cover, {"Three", "Mine", "", "Kept", 1}));
  // No picture in it: its album gets none.
  request->item_list.Add(Item(std::string(kFolder) + "/AAC.m4a", {"Bare", "A", "", "Bare", 1}));
  FixtureDevice device(Device());
  const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
  EXPECT_EQ(summary.written.size(), 4u);
  EXPECT_TRUE(summary.warnings.empty());
  EXPECT_EQ(ReadFile(out.Sub("A/Red/cover.jpg")), ReadFile(root_->Sub("cover.jpg")));
  EXPECT_EQ(ReadFile(out.Sub("Mine/Kept/cover.jpg")), "my own picture");
  EXPECT_EQ(
      ListTree(out.path()),
      (std::vector<std::string>{"A/", "A/Bare/", "A/Bare/01 Bare.m4a", "A/Red/", "A/Red/01 One.mp3",
                                "A/Red/02 Two.mp3", "A/Red/cover.jpg", "Mine/", "Mine/Kept/",
                                "Mine/Kept/01 Three.mp3", "Mine/Kept/cover.jpg"}));
}

// Songs whose own tags are damaged or missing: each arrives with its sound as the
// device has it, tagged where TagLib still finds the tag's end, else as it
// is and counted; none fails or loses a byte of its sound.
TEST_F(SongTagsTest, ASongWithBrokenTagsArrivesWithItsSound) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg writes the songs");
  const std::string mp3 = ReadFile(Device() + "/" + kFolder + "/MP3.mp3");
  ASSERT_EQ(mp3.compare(0, 3, "ID3"), 0);
  const struct {
    const char* name;
    std::string bytes;
    bool tagged;
  } cases[] = {
      // The tag's frames overwritten with noise, its size kept.
      {"noise for frames", mp3.substr(0, 10) + std::string(20, '\xff') + mp3.substr(30), true},
      // No ID3v1 tag at its end (ffmpeg wrote one): none is added.
      {"without ID3v1", mp3.substr(0, mp3.size() - 128), true},
      // A tag that claims to run far past the end of the file.
      {"tag longer than the file",
       mp3.substr(0, 6) + std::string("\x7f\x7f\x7f\x7f") + mp3.substr(10), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = std::string(kFolder) + "/BROKEN.mp3";
    WriteFile(Device() + "/" + file, c.bytes);
    TempDir out;
    std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(out.path());
    request->verify = true;
    request->item_list.Add(Item(file, {"Broken", "A", "", "B", 1}));
    FixtureDevice device(Device());
    const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
    ASSERT_EQ(summary.written.size(), 1u);
    EXPECT_TRUE(summary.failures.empty());
    EXPECT_EQ(summary.tags_not_written, c.tagged ? 0u : 1u);
    const std::string exported = out.Sub("A/B/01 Broken.mp3");
    if (c.tagged) {
      EXPECT_EQ(ReadWithTagLib(exported)["TITLE"], "Broken");
      EXPECT_EQ(SoundChecksum(exported), SoundChecksum(Device() + "/" + file));
      // An ID3v1 tag the song had is kept (and updated), none added.
      const std::string end = ReadFile(exported);
      EXPECT_EQ(end.compare(end.size() - 128, 3, "TAG") == 0,
                c.bytes.compare(c.bytes.size() - 128, 3, "TAG") == 0);
    } else {
      EXPECT_EQ(ReadFile(exported), c.bytes);
    }
  }
}

// The disk fills up while the tags are written: the song fails with the
// reason, and neither it nor a part of it stays in the folder.
TEST_F(SongTagsTest, AFullDiskWhileTaggingLeavesNothingOfTheSong) {
  if (!tools_) SKIP_FOR_MISSING("ffmpeg writes the songs");
  // An MP3 that fills the 1 MiB volume but for a little: room for the copy,
  // none for the larger tag.
  const std::string mp3 = ReadFile(Device() + "/" + kFolder + "/MP3.mp3");
  std::string big = mp3;
  while (big.size() < (1u << 20)) big += mp3.substr(mp3.find("\xff\xfb"));
  big.resize((1u << 20) - 2000);
  const std::string file = std::string(kFolder) + "/BIG.mp3";
  WriteFile(Device() + "/" + file, big);
  TempDir work;
  std::string missing;
  const std::string device_folder = Device();
  const std::string problems = FuseVolume::Run(
      FuseVolume::Kind::kOneMegabyteTmpfs, work.path(),
      [&](const std::string& volume) -> std::string {
        std::unique_ptr<ExportCatalogInfo> request = TaggedRequest(volume + "/Music");
        request->item_list.Add(Item(
            file, {"A Title Long Enough To Need Room " + std::string(3000, 'x'), "A", "", "B", 1}));
        FixtureDevice device(device_folder);
        const ExportSummary summary = DeviceFileExporter(device.get(), nullptr).Run(*request);
        if (summary.failures.size() != 1) return "not one failure";
        const std::string reason = summary.failures[0].reason.utf8_str().data();
        if (reason.find("tags could not be written") == std::string::npos)
          return "reason: " + reason;
        // Nor the album folders made for it.
        for (const std::string& path : ListTree(volume + "/Music")) return "left: " + path;
        return "";
      },
      &missing);
  if (!missing.empty()) SKIP_FOR_MISSING(missing);
  EXPECT_EQ(problems, "");
}

}  // namespace
