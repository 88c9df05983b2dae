// The trees of an iPod device folder written through libgpod.
#include <gpod/itdb.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "device_fixture.h"
#include "temp_dir.h"

namespace {

class IpodDeviceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    ASSERT_TRUE(WriteFixture(Full(), {"--layout", "ipod"}));
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Full() { return root_->Sub("ipod"); }
  static TempDir* root_;
};

TempDir* IpodDeviceTest::root_ = nullptr;

struct IpodCase {
  const char* name;
  ListCall call;
  const char* key;
  std::vector<std::string> expected;  // empty with present false: null
  bool present;
};

TEST_F(IpodDeviceTest, TracksAreSortedIntoCategoriesByMediaType) {
  const IpodCase cases[] = {
      {"music",
       &korv::PodDevice::GetMusicList,
       "title",
       {"Hey Jude", "Für Elise — 第9番", "AC/DC: Live? <Part 1>", "?"},
       true},
      {"movies", &korv::PodDevice::GetMovieList, "title", {"Big Buck Bunny", "Music Video"}, true},
      {"tv shows", &korv::PodDevice::GetTVShowList, "title", {"Pilot"}, true},
      {"podcasts",
       &korv::PodDevice::GetPodcastList,
       "title",
       {"Episode 12: Ünïcode", "Video Episode"},
       true},
      {"audiobooks", &korv::PodDevice::GetAudiobookList, "title", {"Pride and Prejudice"}, true},
      {"ringtones", &korv::PodDevice::GetRingtoneList, "title", {"Marimba Remix"}, true},
      {"voice memos", &korv::PodDevice::GetVoiceMemoList, "name", {"Voice Memo 1"}, true},
      {"photos",
       &korv::PodDevice::GetPhotoList,
       "path",
       {"Photos/Full Resolution/2023/08/15/Strand Ünïcode.jpg",
        "Photos/Full Resolution/2024/05/01/IMG_0001.JPG"},
       true},
      {"books", &korv::PodDevice::GetBookList, "title", {}, false},
      {"camera roll", &korv::PodDevice::GetCameraRollList, "path", {}, false},
  };
  OpenDevice device(Full());
  for (const IpodCase& c : cases) {
    Tree list((device.get()->*c.call)(0, 0));
    ASSERT_EQ(static_cast<bool>(list), c.present) << c.name;
    if (!c.present) continue;
    std::vector<std::string> actual = Strings(Items(list.get()), c.key);
    std::vector<std::string> expected = c.expected;
    // The untitled track is named after its file, which libgpod names.
    if (!expected.empty() && expected.back() == "?" && actual.size() == expected.size())
      expected.back() = actual.back().compare(0, 7, "libgpod") == 0 ? actual.back() : "libgpod...";
    EXPECT_EQ(actual, expected) << c.name;
    EXPECT_EQ(Uint(list.get(), "number"), expected.size()) << c.name;
    for (const std::string& path : Strings(Items(list.get()), "path"))
      EXPECT_TRUE(PathExists(Full() + "/" + path)) << path;
  }
  std::string problems = Problems(device.get());
  EXPECT_NE(problems.find("1 tracks of the iTunesDB have a media type"), std::string::npos)
      << problems;
  EXPECT_NE(problems.find("1 photos of the photo database are on the iPod only as small copies"),
            std::string::npos)
      << problems;
}

TEST_F(IpodDeviceTest, TrackFieldsAndPlaylistsWithoutTheMasterList) {
  OpenDevice device(Full());
  Tree music(device->GetMusicList(0, 0));
  plist_t jude = plist_array_get_item(Items(music.get()), 0);
  EXPECT_EQ(Uint(jude, "time"), 431333u);
  EXPECT_EQ(Uint(jude, "size"), 2048u);
  EXPECT_EQ(Str(jude, "artist"), "The Beatles");
  EXPECT_EQ(Str(jude, "album"), "Hey Jude");
  EXPECT_EQ(Str(jude, "genre"), "Rock");
  EXPECT_EQ(Str(jude, "path").compare(0, 19, "iPod_Control/Music/"), 0) << Str(jude, "path");

  Tree playlists(device->GetPlaylistList(0, 0));
  ASSERT_TRUE(playlists);
  ASSERT_EQ(plist_array_get_size(playlists.get()), 3u);
  plist_t road = plist_array_get_item(playlists.get(), 0);
  EXPECT_EQ(Str(road, "name"), "Road Trip");
  EXPECT_EQ(Strings(Items(road), "title"),
            (std::vector<std::string>{"AC/DC: Live? <Part 1>", "Hey Jude", "Für Elise — 第9番"}));
  EXPECT_EQ(Uints(Items(road), "video"), (std::vector<uint64_t>{0, 0, 0}));
  // A movie in a playlist says so, to be exported as a movie.
  plist_t mix = plist_array_get_item(playlists.get(), 1);
  EXPECT_EQ(Str(mix, "name"), "Ünïcödé ♫ Mix");
  EXPECT_EQ(Strings(Items(mix), "title"), std::vector<std::string>{"Big Buck Bunny"});
  EXPECT_EQ(Uints(Items(mix), "video"), std::vector<uint64_t>{1});
  EXPECT_EQ(Uint(plist_array_get_item(playlists.get(), 2), "number"), 0u);
}

// Album fields as libgpod itself writes them, not as the fixture tool does.
TEST(IpodAlbumFieldsTest, EachFieldWrittenByLibgpodIsRead) {
  const struct {
    const char* title;
    const char* album_artist;
    const char* composer;
    gint32 track, tracks, disc, discs, year;
    bool compilation;
  } cases[] = {
      {"Sinnerman", "Nina Simone", "Traditional", 10, 10, 1, 1, 1965, false},
      {"Blue in Green", "Miles Davis", "Bill Evans", 3, 5, 2, 2, 1959, false},
      {"Ünïcode", "Various Artists", "Ärger 作曲家", 17, 21, 1, 1, 2001, true},
      {"Nothing Known", "", "", 0, 0, 0, 0, 0, false},
      {"Negative Numbers", "", "", -3, -1, -2, -5, -1999, false},
  };
  TempDir dir;
  const std::string mp = dir.Sub("ipod");
  MakeDirs(mp);
  ASSERT_TRUE(itdb_init_ipod(mp.c_str(), "MA450", "Test", nullptr));
  Itdb_iTunesDB* itdb = itdb_parse(mp.c_str(), nullptr);
  ASSERT_TRUE(itdb);
  const std::string source = dir.Sub("source.mp3");
  WriteFile(source, std::string(512, 'x'));
  for (const auto& c : cases) {
    Itdb_Track* track = itdb_track_new();
    track->title = g_strdup(c.title);
    track->albumartist = g_strdup(c.album_artist);
    track->composer = g_strdup(c.composer);
    track->track_nr = c.track;
    track->tracks = c.tracks;
    track->cd_nr = c.disc;
    track->cds = c.discs;
    track->year = c.year;
    track->compilation = c.compilation;
    track->mediatype = ITDB_MEDIATYPE_AUDIO;
    itdb_track_add(itdb, track, -1);
    itdb_playlist_add_track(itdb_playlist_mpl(itdb), track, -1);
    ASSERT_TRUE(itdb_cp_track_to_ipod(track, source.c_str(), nullptr));
  }
  ASSERT_TRUE(itdb_write(itdb, nullptr));
  itdb_free(itdb);

  OpenDevice device(mp);
  Tree music(device->GetMusicList(0, 0));
  ASSERT_TRUE(music) << Problems(device.get());
  plist_t items = Items(music.get());
  ASSERT_EQ(plist_array_get_size(items), std::size(cases));
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    plist_t song = plist_array_get_item(items, i);
    EXPECT_EQ(Str(song, "title"), c.title);
    // Below zero is as unknown as zero.
    auto known = [](gint32 value) { return std::to_string(std::max(value, 0)); };
    EXPECT_EQ(AlbumFields(song),
              (std::vector<std::string>{c.album_artist, c.composer, known(c.track), known(c.tracks),
                                        known(c.disc), known(c.discs), known(c.year),
                                        c.compilation ? "1" : "0"}))
        << c.title;
  }
}

TEST_F(IpodDeviceTest, InformationComesFromSysInfoAndTheMasterPlaylist) {
  OpenDevice device(Full());
  Tree info(device->GetInfo());
  EXPECT_EQ(Str(info.get(), "DeviceName"), "Anna’s iPod");
  EXPECT_NE(Str(info.get(), "Type").find("iPod"), std::string::npos) << Str(info.get(), "Type");
  EXPECT_EQ(Str(info.get(), "SerialNumber"), "8K7FIXTURE1");
  EXPECT_EQ(Str(info.get(), "Version"), "0x01128000 (1.3)");
  // Songs, podcasts, the audiobook, the ringtone and the memo are audio.
  EXPECT_EQ(Uint(info.get(), "Audio"), 9u * 2048);
  EXPECT_EQ(Uint(info.get(), "Video"), 3u * 2048);
  EXPECT_GT(Uint(info.get(), "Photos"), 0u);
}

TEST(IpodPresetTest, EmptyAndNothingPresets) {
  TempDir dir;
  ASSERT_TRUE(WriteFixture(dir.Sub("empty"), {"--layout", "ipod", "--preset", "empty"}));
  ASSERT_TRUE(WriteFixture(dir.Sub("nothing"), {"--layout", "ipod", "--preset", "nothing"}));
  {
    OpenDevice device(dir.Sub("empty"));
    for (ListCall call : {&korv::PodDevice::GetMusicList, &korv::PodDevice::GetMovieList,
                          &korv::PodDevice::GetPodcastList, &korv::PodDevice::GetPhotoList}) {
      Tree list((device.get()->*call)(0, 0));
      ASSERT_TRUE(list);
      EXPECT_EQ(Uint(list.get(), "number"), 0u);
    }
    Tree playlists(device->GetPlaylistList(0, 0));
    ASSERT_TRUE(playlists);
    EXPECT_EQ(plist_array_get_size(playlists.get()), 0u);
    EXPECT_FALSE(Tree(device->GetRingtoneList(0, 0)));
    EXPECT_EQ(Problems(device.get()), "");
  }
  {
    OpenDevice device(dir.Sub("nothing"));
    EXPECT_FALSE(Tree(device->GetMusicList(0, 0)));
    EXPECT_FALSE(Tree(device->GetPlaylistList(0, 0)));
    EXPECT_NE(Problems(device.get()).find("iTunesDB"), std::string::npos);
    Tree info(device->GetInfo());
    EXPECT_NE(Str(info.get(), "Type").find("iPod"), std::string::npos);
  }
}

// Damage and what a hostile iPod may hold: each is recorded, never a crash
// or a hang, and the rest of the iPod is still read.
TEST(IpodDamageTest, DamagedFilesAreRecordedAndNeverCrash) {
  const std::string itunes_db = "/iPod_Control/iTunes/iTunesDB";
  const std::string photo_db = "/Photos/Photo Database";
  auto keep = [](const std::string& file, size_t bytes) {
    return [=](const std::string& d) { WriteFile(d + file, ReadFile(d + file).substr(0, bytes)); };
  };
  auto garbage = [](const std::string& file) {
    return [=](const std::string& d) { WriteFile(d + file, std::string(4096, '\x5a')); };
  };
  auto fifo = [](const std::string& file) {
    return [=](const std::string& d) { MakeFifo(d + file); };
  };
  const struct {
    const char* name;
    std::function<void(const std::string& device)> damage;
    bool tracks;  // whether the track lists are still there
    const char* problem;
  } cases[] = {
      {"truncated iTunesDB", keep(itunes_db, 700), false, "iTunesDB"},
      {"garbage iTunesDB", garbage(itunes_db), false, "iTunesDB"},
      {"truncated photo database", keep(photo_db, 100), true, "Photo Database: damaged"},
      {"garbage photo database", garbage(photo_db), true, "Photo Database: damaged"},
      {"photo database with a string longer than its chunk",
       [&](const std::string& d) {
         std::string data = ReadFile(d + photo_db);
         ASSERT_GT(data.size(), 1470u);
         data[1470] = '\x5d';
         WriteFile(d + photo_db, data);
       },
       true, "Photo Database: damaged"},
      {"iTunesDB that is a FIFO", fifo(itunes_db), false, "iTunesDB"},
      {"photo database that is a FIFO", fifo(photo_db), true, "Photo Database: damaged"},
      {"SysInfo that is a FIFO", fifo("/iPod_Control/Device/SysInfo"), true,
       "SysInfo: cannot be read"},
      {"SysInfoExtended nested 200,000 deep",
       [](const std::string& d) {
         WriteFile(d + "/iPod_Control/Device/SysInfoExtended", NestedXml(200000));
       },
       true, "SysInfoExtended: not a property list"},
      {"track whose path leaves the iPod",
       [&](const std::string& d) {
         Itdb_iTunesDB* itdb = itdb_parse_file((d + itunes_db).c_str(), nullptr);
         ASSERT_TRUE(itdb);
         Itdb_Track* track = static_cast<Itdb_Track*>(itdb->tracks->data);
         g_free(track->ipod_path);
         track->ipod_path = g_strdup(":..:..:etc:passwd");
         ASSERT_TRUE(itdb_write_file(itdb, (d + itunes_db).c_str(), nullptr));
         itdb_free(itdb);
       },
       true, "1 tracks of the iTunesDB have a path outside the device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string folder = dir.Sub("d");
    ASSERT_TRUE(WriteFixture(folder, {"--layout", "ipod"}));
    c.damage(folder);
    OpenDevice device(folder);
    EXPECT_EQ(static_cast<bool>(Tree(device->GetMusicList(0, 0))), c.tracks);
    EXPECT_EQ(static_cast<bool>(Tree(device->GetPlaylistList(0, 0))), c.tracks);
    EXPECT_TRUE(Tree(device->GetPhotoList(0, 0)));  // the originals are still files
    EXPECT_TRUE(Tree(device->GetInfo()));
    std::string problems = Problems(device.get());
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

}  // namespace

namespace {

// libgpod aborts the process on some damaged photo databases; the library
// checks them first. Damage the start of a real one everywhere.
TEST(IpodDamageTest, DamagedPhotoDatabasesNeverReachLibgpodUnchecked) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--layout", "ipod"}));
  std::string file = folder + "/Photos/Photo Database";
  std::string original = ReadFile(file);
  ASSERT_GT(original.size(), 400u);
  for (size_t at = 0; at < 400; at += 4) {
    for (unsigned char value : {0xFF, 0x00, 0x13}) {
      std::string damaged = original;
      damaged[at] = static_cast<char>(value);
      WriteFile(file, damaged);
      OpenDevice device(folder);
      EXPECT_TRUE(Tree(device->GetPhotoList(0, 0))) << at;
    }
  }
  for (size_t length :
       {size_t{0}, size_t{8}, size_t{16}, original.size() / 2, original.size() - 1}) {
    WriteFile(file, original.substr(0, length));
    OpenDevice device(folder);
    EXPECT_TRUE(Tree(device->GetPhotoList(0, 0)));
    EXPECT_NE(Problems(device.get()).find("Photo Database"), std::string::npos) << length;
  }
}

}  // namespace

namespace {

// The device path of each music track, by title.
std::map<std::string, std::string> MusicPaths(korv::PodDevice* device) {
  std::map<std::string, std::string> paths;
  Tree music(device->GetMusicList(0, 0));
  plist_t items = Items(music.get());
  for (uint32_t i = 0; i < plist_array_get_size(items); ++i) {
    plist_t item = plist_array_get_item(items, i);
    paths[Str(item, "title")] = Str(item, "path");
  }
  return paths;
}

bool IsJpeg(const std::string& data) {
  return data.size() > 100 && data.compare(0, 3, "\xFF\xD8\xFF") == 0;
}

// The fixture's iPod keeps album pictures for Hey Jude and Für Elise, none
// for the compilation; an artwork database or .ithmb file that is damaged
// gives no picture, and never stops the process (libgpod asserts on some).
TEST(IpodArtworkTest, AlbumPicturesOfTheArtworkDatabaseAndItsDamage) {
  TempDir dir;
  const std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--layout", "ipod"}));
  {
    OpenDevice device(folder);
    const std::map<std::string, std::string> paths = MusicPaths(device.get());
    std::string jude, elise, none = "untouched";
    EXPECT_TRUE(device->ReadArtwork(paths.at("Hey Jude").c_str(), &jude));
    EXPECT_TRUE(device->ReadArtwork(paths.at("Für Elise — 第9番").c_str(), &elise));
    EXPECT_TRUE(IsJpeg(jude));
    EXPECT_TRUE(IsJpeg(elise));
    EXPECT_NE(jude, elise);
    EXPECT_FALSE(device->ReadArtwork(paths.at("AC/DC: Live? <Part 1>").c_str(), &none));
    EXPECT_FALSE(device->ReadArtwork("iPod_Control/Music/F00/NONE.mp3", &none));
    EXPECT_FALSE(device->ReadArtwork("../outside.mp3", &none));
    // The same picture asked for again, from the album's copy.
    std::string again;
    EXPECT_TRUE(device->ReadArtwork(paths.at("Hey Jude").c_str(), &again));
    EXPECT_EQ(again, jude);
  }
  const std::string database = folder + "/iPod_Control/Artwork/ArtworkDB";
  const std::string original = ReadFile(database);
  ASSERT_GT(original.size(), 400u);
  auto read_jude = [&folder]() {
    OpenDevice device(folder);
    std::string jpeg;
    const bool found = device->ReadArtwork(MusicPaths(device.get()).at("Hey Jude").c_str(), &jpeg);
    return !found || IsJpeg(jpeg);
  };
  for (size_t at = 0; at < 400; at += 8) {
    for (unsigned char value : {0xFF, 0x00, 0x13}) {
      std::string damaged = original;
      damaged[at] = static_cast<char>(value);
      WriteFile(database, damaged);
      EXPECT_TRUE(read_jude()) << at;
    }
  }
  for (size_t length : {size_t{0}, size_t{16}, original.size() / 2, original.size() - 1}) {
    WriteFile(database, original.substr(0, length));
    EXPECT_TRUE(read_jude()) << length;
  }
  WriteFile(database, original);
  // The scaled pictures cut short or gone.
  for (const char* name : {"F1028_1.ithmb", "F1029_1.ithmb"}) {
    const std::string file = folder + "/iPod_Control/Artwork/" + name;
    WriteFile(file, ReadFile(file).substr(0, 100));
  }
  OpenDevice device(folder);
  std::string jpeg;
  EXPECT_FALSE(device->ReadArtwork(MusicPaths(device.get()).at("Hey Jude").c_str(), &jpeg));
}

}  // namespace
