// An exported playlist's ".m3u8": its files in the playlist's order under
// the names the export gave them, every entry a file that exists beside
// it, nothing for the items that did not arrive, and a name that stays in
// the export folder whatever the device calls the playlist.
#include "export/playlist_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/device_file_exporter.h"
#include "export_fixture.h"
#include "temp_dir.h"

namespace {

const char kSong[] = "iTunes_Control/Music/F00/AAAA.mp3";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last line ends with a line break";
  return lines;
}

class PlaylistFileTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteFixture(dir_.Sub("phone"))); }

  // Exports the playlist items (path, title, artist, milliseconds) into out.
  ExportSummary Export(const std::string& out, const std::string& playlist,
                       const std::vector<std::vector<std::string>>& items,
                       bool skip_existing = false) {
    FixtureDevice phone(dir_.Sub("phone"));
    ExportCatalogInfo request(CatalogType::SubPlaylist);
    request.skip_existing = skip_existing;
    std::vector<ItemSpec> specs;
    for (const auto& item : items) specs.push_back(ItemSpec{item[0], playlist, item[1]});
    FillRequest(request, out, specs);
    for (size_t i = 0; i < items.size(); ++i) {
      request.item_list.Item(i).artist = wxString::FromUTF8(items[i][2].c_str());
      request.item_list.Item(i).milliseconds = std::stoull(items[i][3]);
    }
    return DeviceFileExporter(phone.get(), nullptr).Run(request);
  }

  TempDir dir_;
};

TEST_F(PlaylistFileTest, ListsTheExportedFilesInOrder) {
  const std::string out = dir_.Sub("out");
  const std::string playlist = "Ünïcödé ♫ Mix";
  const ExportSummary summary = Export(out, playlist + "  ",
                                       {{kSong, "Hey Jude", "The Beatles", "431333"},
                                        {"iTunes_Control/Music/F09/GONE.mp3", "Gone", "", "1000"},
                                        {kSong, "Für Elise — 第9番", "", "0"},
                                        {kSong, "Hey Jude", "The Beatles", "431000"},
                                        {kSong, "#1 Hit", "Line\nBreak", "59600"},
                                        {kSong, "Two\nLines\r\x01", "", "1000"}});
  ASSERT_EQ(summary.failures.size(), 1u);
  EXPECT_TRUE(summary.warnings.empty());
  const std::string folder = out + "/" + playlist;
  const std::string m3u8 = folder + "/" + playlist + ".m3u8";
  const std::vector<std::string> lines = Lines(ReadFile(m3u8));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "#EXTM3U",
                       "#EXTINF:431,The Beatles - Hey Jude",
                       "Hey Jude.mp3",
                       "#EXTINF:-1,Für Elise — 第9番",
                       "Für Elise — 第9番.mp3",
                       "#EXTINF:431,The Beatles - Hey Jude",
                       "Hey Jude(1).mp3",
                       "#EXTINF:59,Line Break - #1 Hit",
                       "./#1 Hit.mp3",
                       "#EXTINF:1,Two Lines \x01",
                       "Two_Lines__.mp3",
                   }));
  for (const std::string& line : lines) {
    if (line[0] == '#') continue;
    EXPECT_TRUE(PathExists(folder + "/" + line)) << line;
  }
  EXPECT_EQ(ListTree(out).size(), 7u) << "the folder, five songs and the playlist file";

  // Again into the same folder: the songs are numbered, and so is the
  // playlist file, which lists the new names.
  Export(out, playlist, {{kSong, "Hey Jude", "The Beatles", "431333"}});
  EXPECT_EQ(Lines(ReadFile(folder + "/" + playlist + "(1).m3u8")),
            (std::vector<std::string>{"#EXTM3U", "#EXTINF:431,The Beatles - Hey Jude",
                                      "Hey Jude(2).mp3"}));
  EXPECT_EQ(Lines(ReadFile(m3u8)).size(), lines.size());
}

TEST_F(PlaylistFileTest, ItemsAlreadyThereAreListedAndTheFileIsNotWrittenAgain) {
  const std::string out = dir_.Sub("out");
  const std::vector<std::vector<std::string>> items = {
      {kSong, "Hey Jude", "The Beatles", "431333"}, {kSong, "Let It Be", "The Beatles", "243000"}};
  Export(out, "Nightly", items, true);
  const std::string m3u8 = out + "/Nightly/Nightly.m3u8";
  const std::string first = ReadFile(m3u8);
  ASSERT_EQ(Lines(first).size(), 5u);

  const ExportSummary again = Export(out, "Nightly", items, true);
  EXPECT_EQ(again.already_there, 2u);
  EXPECT_TRUE(again.written.empty());
  EXPECT_EQ(ReadFile(m3u8), first);
  EXPECT_FALSE(PathExists(out + "/Nightly/Nightly(1).m3u8"));
  EXPECT_EQ(ListTree(out).size(), 4u) << "the folder, two songs and the playlist file";
}

TEST_F(PlaylistFileTest, NameComesFromTheDeviceButStaysInTheExportFolder) {
  const std::string out = dir_.Sub("out");
  Export(out, "../../evil/..", {{kSong, "Song", "", "1000"}});
  EXPECT_EQ(ListTree(dir_.path() + "/out"),
            (std::vector<std::string>{".._.._evil_../", ".._.._evil_../.._.._evil_...m3u8",
                                      ".._.._evil_../Song.mp3"}));
  // A name of white space only still gets a folder of its own.
  const std::string blank = dir_.Sub("blank");
  Export(blank, " \t ", {{kSong, "Song", "", "1000"}});
  EXPECT_EQ(ListTree(blank),
            (std::vector<std::string>{"Untitled/", "Untitled/Song.mp3", "Untitled/Untitled.m3u8"}));
  // Nothing of the playlist arrived: no file.
  const std::string none = dir_.Sub("none");
  Export(none, "Gone", {{"iTunes_Control/Music/F09/GONE.mp3", "Gone", "", "1000"}});
  EXPECT_FALSE(PathExists(none + "/Gone/Gone.m3u8"));
}

TEST_F(PlaylistFileTest, SameTextIsNotWrittenTwice) {
  PlaylistFile file;
  file.SetFileName(file.Add("A", "", 1000), "A.mp3");
  MakeDirs(dir_.Sub("work"));
  ASSERT_EQ(file.Write(dir_.Sub("work/p"), dir_.path(), "List"), 0);
  ASSERT_EQ(file.Write(dir_.Sub("work/p"), dir_.path(), "List"), 0);
  file.SetFileName(file.Add("B", "", 2000), "B.mp3");
  ASSERT_EQ(file.Write(dir_.Sub("work/p"), dir_.path(), "List"), 0);
  EXPECT_TRUE(PathExists(dir_.Sub("List.m3u8")));
  EXPECT_TRUE(PathExists(dir_.Sub("List(1).m3u8")));
  EXPECT_FALSE(PathExists(dir_.Sub("List(2).m3u8")));
  EXPECT_FALSE(PathExists(dir_.Sub("work/p")));
}

// The playlist's file follows the disk's naming rules as its folder and
// songs do: a DOS device name is renamed on FAT only.
TEST_F(PlaylistFileTest, TheFileNameFollowsTheDisksRules) {
  PlaylistFile file;
  file.SetFileName(file.Add("A", "", 1000), "A.mp3");
  FileSystemLimits fat;
  fat.dos_names = true;
  const struct {
    const char* folder;
    FileSystemLimits limits;
    const char* name;
  } cases[] = {{"ordinary", FileSystemLimits(), "CON.m3u8"}, {"fat", fat, "CON_.m3u8"}};
  for (const auto& c : cases) {
    const std::string folder = dir_.Sub(c.folder);
    MakeDirs(folder + "/work");
    ASSERT_EQ(file.Write(folder + "/work/p", folder, "CON", c.limits), 0);
    EXPECT_TRUE(PathExists(folder + "/" + c.name)) << c.folder;
  }
}

}  // namespace
