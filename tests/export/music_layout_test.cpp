// Songs exported into the music layouts: the folders and names each layout
// makes from the library's fields, device text kept inside the export
// folder, numbered names instead of replaced files, and playlists that
// list the files where the layout put them.
#include "export/music_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "export/device_file_exporter.h"
#include "export/export_item_info.h"
#include "export_fixture.h"
#include "temp_dir.h"

namespace {

const char kSong[] = "iTunes_Control/Music/F00/AAAA.mp3";  // "Hey Jude" in the full preset

using Song = SongSpec;

ExportItemInfo* Item(const Song& song, const std::string& group = "") {
  return SongItem(kSong, song, group);
}

class MusicLayoutTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    ASSERT_TRUE(WriteFixture(root_->Sub("phone")));
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  void SetUp() override { device_.reset(new FixtureDevice(root_->Sub("phone"))); }

  // Exports the songs with layout into a folder of its own below out
  // (category Music, or Playlist when the songs have a group).
  ExportSummary Export(const std::string& folder, const std::string& layout,
                       const std::vector<Song>& songs, const std::string& group = "") {
    ExportCatalogInfo request(group.empty() ? CatalogType::Music : CatalogType::Playlist);
    request.export_folder = wxString::FromUTF8(folder.c_str());
    request.layout = wxString::FromUTF8(layout.c_str());
    for (const Song& song : songs) request.item_list.Add(Item(song, group));
    return DeviceFileExporter(device_->get(), nullptr).Run(request);
  }

  static TempDir* root_;
  std::unique_ptr<FixtureDevice> device_;
};

TempDir* MusicLayoutTest::root_ = nullptr;

TEST_F(MusicLayoutTest, EachLayoutFilesSongsWhereItSays) {
  const std::string long_album(300, 'a');
  const struct {
    const char* name;
    std::string layout;
    std::vector<Song> songs;
    std::vector<std::string> files;  // below the export folder, sorted
  } cases[] = {
      {"titles, as before",
       "titles",
       {{"Hey Jude", "The Beatles", "", "Hey Jude", 1}},
       {"Hey Jude.mp3"}},
      {"album artist, album and track",
       "artist-album",
       {{"Hey Jude", "The Beatles", "The Beatles", "Hey Jude", 1}},
       {"The Beatles/Hey Jude/01 Hey Jude.mp3"}},
      {"the artist stands in for a missing album artist",
       "artist-album",
       {{"So What", "Miles Davis", "", "Kind of Blue", 1}},
       {"Miles Davis/Kind of Blue/01 So What.mp3"}},
      {"missing fields and no track number",
       "artist-album",
       {{"Untagged", "", "", ""}},
       {"Unknown Artist/Unknown Album/Untagged.mp3"}},
      {"a compilation names each song's artist",
       "artist-album",
       {{"Live", "AC/DC", "Various Artists", "Hits", 7, 0, 1, 1, 0, "", "", true},
        {"Army of Me", "Björk", "Various Artists", "Hits", 8, 0, 1, 1, 0, "", "", true}},
       {"Compilations/Hits/07 Live - AC_DC.mp3", "Compilations/Hits/08 Army of Me - Björk.mp3"}},
      {"two discs get a folder each",
       "artist-album",
       {{"Eins", "B", "B", "Zwei Scheiben", 1, 0, 1, 2},
        {"Drei", "B", "B", "Zwei Scheiben", 3, 0, 2, 2}},
       {"B/Zwei Scheiben/Disc-01/01 Eins.mp3", "B/Zwei Scheiben/Disc-02/03 Drei.mp3"}},
      {"an album without a disc count is told by its songs' discs",
       "artist-album",
       {{"One", "C", "", "Set", 1, 0, 1}, {"Two", "C", "", "Set", 1, 0, 2}},
       {"C/Set/Disc-01/01 One.mp3", "C/Set/Disc-02/01 Two.mp3"}},
      {"non-ASCII names",
       "artist-album",
       {{"Für Elise — 第9番", "Ludwig van Beethoven", "", "Klavierstücke ♫", 3}},
       {"Ludwig van Beethoven/Klavierstücke ♫/03 Für Elise — 第9番.mp3"}},
      {"device text never leaves the folder nor hides",
       "artist-album",
       {{"/etc/passwd", "..", "..", "../../evil", 1}, {".profile", ".", ".", ".hidden"}},
       {"__/___.._evil/01 _etc_passwd.mp3", "_/_hidden/_profile.mp3"}},
      {"a very long album name is cut to a name the disk takes",
       "artist-album",
       {{"Long", "D", "", long_album, 2}},
       {"D/" + long_album.substr(0, 255) + "/02 Long.mp3"}},
      {"a template; an empty field leaves out its folder",
       "{genre}/{artist}/{year} {album}/{disc}-{track} {title}",
       {{"Blue", "Miles", "", "Kind", 3, 0, 1, 1, 1959, "Jazz"}, {"Nameless"}},
       {"Jazz/Miles/1959 Kind/1-03 Blue.mp3", "Unknown Artist/Unknown Album/- Nameless.mp3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir out;
    const ExportSummary summary = Export(out.path(), c.layout, c.songs);
    EXPECT_TRUE(summary.failures.empty());
    std::vector<std::string> files;
    for (const std::string& path : ListTree(out.path()))
      if (path.back() != '/') files.push_back(path);
    std::vector<std::string> expected = c.files;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    for (const std::string& file : files)
      EXPECT_EQ(ReadFile(out.Sub(file)), ReadFile(root_->Sub("phone") + "/" + kSong)) << file;
  }
}

TEST_F(MusicLayoutTest, TakenNamesInAnAlbumAreNumberedAndNeverReplaced) {
  TempDir out;
  MakeDirs(out.Sub("A/B"));
  WriteFile(out.Sub("A/B/01 Song.mp3"), "mine");
  const Song song{"Song", "A", "", "B", 1};
  const ExportSummary summary = Export(out.path(), "artist-album", {song, song});
  ASSERT_EQ(summary.written.size(), 2u);
  EXPECT_EQ(ReadFile(out.Sub("A/B/01 Song.mp3")), "mine");
  EXPECT_EQ(ListTree(out.path()),
            (std::vector<std::string>{"A/", "A/B/", "A/B/01 Song(1).mp3", "A/B/01 Song(2).mp3",
                                      "A/B/01 Song.mp3"}));
  // Once more, skipping what is there: nothing new.
  ExportCatalogInfo again(CatalogType::Music);
  again.export_folder = wxString::FromUTF8(out.path().c_str());
  again.layout = "artist-album";
  again.skip_existing = true;
  again.item_list.Add(Item(song));
  const ExportSummary skipped = DeviceFileExporter(device_->get(), nullptr).Run(again);
  EXPECT_EQ(skipped.already_there, 1u);
  EXPECT_EQ(ListTree(out.path()).size(), 5u);
}

// Songs that fail take the folders made for them along, never a folder
// that was there before, nor one that got a file.
TEST_F(MusicLayoutTest, FoldersMadeForSongsThatFailedGo) {
  TempDir out;
  MakeDirs(out.Sub("Old/Empty"));
  ExportCatalogInfo request(CatalogType::Music);
  request.export_folder = wxString::FromUTF8(out.path().c_str());
  request.layout = "artist-album";
  const std::string gone = "iTunes_Control/Music/F00/GONE.mp3";
  request.item_list.Add(SongItem(gone, {"Lost", "New", "", "Album", 1}));
  request.item_list.Add(Item({"Good", "New", "", "Kept", 1}));
  request.item_list.Add(SongItem(gone, {"Lost", "Old", "", "Empty", 1}));
  request.item_list.Add(SongItem(gone, {"Lost", "Old", "", "Other", 1}));
  const ExportSummary summary = DeviceFileExporter(device_->get(), nullptr).Run(request);
  EXPECT_EQ(summary.failures.size(), 3u);
  EXPECT_EQ(ListTree(out.path()),
            (std::vector<std::string>{"New/", "New/Kept/", "New/Kept/01 Good.mp3", "Old/",
                                      "Old/Empty/"}));
}

TEST_F(MusicLayoutTest, APlaylistListsItsFilesWhereTheLayoutPutThem) {
  TempDir out;
  const std::vector<Song> songs = {{"Live", "AC/DC", "", "Hits", 7, 0, 1, 1, 0, "", "", true},
                                   {"Hey Jude", "The Beatles", "", "Hey Jude", 1},
                                   {"Hey Jude", "The Beatles", "", "Hey Jude", 1},
                                   {"Untagged", "", "", ""}};
  const ExportSummary summary = Export(out.path(), "artist-album", songs, "Road Trip");
  ASSERT_EQ(summary.written.size(), 4u);
  const std::string playlist = ReadFile(out.Sub("Road Trip/Road Trip.m3u8"));
  std::vector<std::string> entries;
  size_t start = 0;
  for (size_t end = playlist.find('\n'); end != std::string::npos;
       start = end + 1, end = playlist.find('\n', start)) {
    const std::string line = playlist.substr(start, end - start);
    if (!line.empty() && line[0] != '#') entries.push_back(line);
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"Compilations/Hits/07 Live - AC_DC.mp3",
                                               "The Beatles/Hey Jude/01 Hey Jude.mp3",
                                               "The Beatles/Hey Jude/01 Hey Jude(1).mp3",
                                               "Unknown Artist/Unknown Album/Untagged.mp3"}));
  // As a player reads it: each entry from the playlist's own folder.
  for (const std::string& entry : entries)
    EXPECT_TRUE(PathExists(out.Sub("Road Trip/" + entry))) << entry;
}

TEST(MusicLayoutChoiceTest, TemplatesNeedKnownFieldsAndAFileName) {
  const struct {
    const char* layout;
    bool valid;
  } cases[] = {
      {"", true},
      {"titles", true},
      {"artist-album", true},
      {"{albumartist}/{album}/{track} {title}", true},
      {"{title}", true},
      {"{artist}/{albumtitle}", false},  // no such field
      {"{artist}/{title", false},        // not closed
      {"Music/Songs", false},            // no field at all
      {"{artist}/song", false},          // every file would have one name
  };
  for (const auto& c : cases) {
    wxString problem;
    EXPECT_EQ(MusicLayout::IsValid(c.layout, &problem), c.valid) << c.layout;
    EXPECT_EQ(problem.empty(), c.valid) << c.layout;
  }
}

}  // namespace
