// The trees of an iOS device folder written by tabferro-fixture.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <functional>

#include "device_fixture.h"
#include "temp_dir.h"

namespace {

const std::vector<std::string> kTrackKeys = {
    "album", "album_artist", "artist", "compilation", "composer",
    "disc",  "disc_count",   "genre",  "path",        "size",
    "time",  "title",        "track",  "track_count", "year"};
const std::vector<std::string> kTrackUintKeys = {"compilation", "disc",  "disc_count",  "size",
                                                 "time",        "track", "track_count", "year"};
// A playlist's track also tells whether it is a video.
const std::vector<std::string> kPlaylistTrackKeys = {
    "album",      "album_artist", "artist", "compilation", "composer", "disc",
    "disc_count", "genre",        "path",   "size",        "time",     "title",
    "track",      "track_count",  "video",  "year"};
const std::vector<std::string> kPlaylistTrackUintKeys = {
    "compilation", "disc", "disc_count", "size", "time", "track", "track_count", "video", "year"};

// Checks every item's keys and types: the program reads exactly these.
void ExpectItemShape(plist_t items, const std::vector<std::string>& keys,
                     const std::vector<std::string>& uint_keys, const std::string& where) {
  for (uint32_t i = 0; i < plist_array_get_size(items); ++i) {
    plist_t item = plist_array_get_item(items, i);
    EXPECT_EQ(Keys(item), keys) << where << " item " << i;
    for (const std::string& key : keys) {
      bool is_uint = std::find(uint_keys.begin(), uint_keys.end(), key) != uint_keys.end();
      EXPECT_TRUE(HasKeyOfType(item, key.c_str(), is_uint ? PLIST_UINT : PLIST_STRING))
          << where << " item " << i << " key " << key;
    }
  }
}

class IosDeviceTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = new TempDir;
    ASSERT_TRUE(WriteFixture(Full(), {}));
  }
  static void TearDownTestSuite() {
    delete root_;
    root_ = nullptr;
  }
  static std::string Full() { return root_->Sub("full"); }
  static TempDir* root_;
};

TempDir* IosDeviceTest::root_ = nullptr;

struct FlatCase {
  const char* name;
  ListCall call;
  const char* key;  // what the expected values are
  std::vector<std::string> expected;
};

TEST_F(IosDeviceTest, FlatListsHoldTheDeviceItemsInDatabaseOrder) {
  const FlatCase cases[] = {
      // Cloud items, a path leaving the device and an unknown media type are
      // left out; no title falls back to the file name; Latin-1 bytes become
      // U+FFFD rather than losing the song.
      {"music",
       &korv::PodDevice::GetMusicList,
       "title",
       {"Hey Jude", "Für Elise — 第9番", "AC/DC: Live? <Part 1> \"Encore\"  ", "AAAD",
        "Caf\xEF\xBF\xBD au lait"}},
      {"movies",
       &korv::PodDevice::GetMovieList,
       "title",
       {"Big Buck Bunny", "Birthday 2023", "Music Video"}},
      {"tv shows", &korv::PodDevice::GetTVShowList, "title", {"Pilot"}},
      {"podcasts",
       &korv::PodDevice::GetPodcastList,
       "title",
       {"Episode 12: Ünïcode", "Video Episode"}},
      {"audiobooks", &korv::PodDevice::GetAudiobookList, "title", {"Pride and Prejudice"}},
      // The database's title wins over Ringtones.plist; files without an
      // entry and entries of the wrong shape keep their file name.
      {"ringtones",
       &korv::PodDevice::GetRingtoneList,
       "title",
       {"Marimba Remix", "Wake Up ☀", "BADSHAPE", "EXTRA"}},
      {"voice memos", &korv::PodDevice::GetVoiceMemoList, "name", {"Meeting notes", "", ""}},
      {"camera roll",
       &korv::PodDevice::GetCameraRollList,
       "path",
       // IMG_0006.MOV is the video of the Live Photo IMG_0006.JPG.
       {"DCIM/100APPLE/IMG_0001.JPG", "DCIM/100APPLE/IMG_0002.PNG", "DCIM/100APPLE/IMG_0003.HEIC",
        "DCIM/100APPLE/IMG_0004.MOV", "DCIM/100APPLE/IMG_0005.JPG", "DCIM/100APPLE/IMG_0006.JPG",
        "DCIM/100APPLE/IMG_0007.MP4", "DCIM/101APPLE/IMG_0101.JPG"}},
      {"photos",
       &korv::PodDevice::GetPhotoList,
       "path",
       {"Photos/Summer 2023/beach.jpg", "Photos/back\\slash.jpg", "Photos/Ñandú.png"}},
  };
  OpenDevice device(Full());
  for (const FlatCase& c : cases) {
    Tree list((device.get()->*c.call)(0, 0));
    ASSERT_TRUE(list) << c.name;
    std::vector<std::string> expected = c.expected;
    if (std::string(c.name) == "camera roll" &&
        !PathExists(Full() + "/DCIM/100APPLE/IMG_0003.HEIC"))
      expected.erase(expected.begin() + 2);  // this libheif cannot encode
    EXPECT_EQ(Strings(Items(list.get()), c.key), expected) << c.name;
    EXPECT_EQ(Uint(list.get(), "number"), expected.size()) << c.name;
  }
}

TEST_F(IosDeviceTest, ItemsHaveExactlyTheKeysAndTypesOfTheirCategory) {
  OpenDevice device(Full());
  for (ListCall call : {&korv::PodDevice::GetMusicList, &korv::PodDevice::GetMovieList,
                        &korv::PodDevice::GetTVShowList, &korv::PodDevice::GetPodcastList,
                        &korv::PodDevice::GetAudiobookList, &korv::PodDevice::GetRingtoneList}) {
    Tree list((device.get()->*call)(0, 0));
    EXPECT_TRUE(HasKeyOfType(list.get(), "number", PLIST_UINT));
    ExpectItemShape(Items(list.get()), kTrackKeys, kTrackUintKeys, "track list");
  }
  Tree memos(device->GetVoiceMemoList(0, 0));
  ExpectItemShape(Items(memos.get()), {"name", "path", "size", "time", "title"}, {"size", "time"},
                  "memos");
  for (ListCall call : {&korv::PodDevice::GetCameraRollList, &korv::PodDevice::GetPhotoList}) {
    Tree list((device.get()->*call)(0, 0));
    // A video that states its play time adds it; a Live Photo its video.
    // Every fixture picture has a time, so also the moment it stands for.
    plist_t items = Items(list.get());
    for (uint32_t i = 0; i < plist_array_get_size(items); ++i) {
      plist_t item = plist_array_get_item(items, i);
      const std::string path = Str(item, "path");
      if (HasKeyOfType(item, "duration", PLIST_UINT)) {
        EXPECT_EQ(Keys(item),
                  (std::vector<std::string>{"duration", "path", "size", "taken", "time"}))
            << path;
      } else if (HasKeyOfType(item, "companion", PLIST_STRING)) {
        EXPECT_EQ(Keys(item), (std::vector<std::string>{"companion", "companion_size", "path",
                                                        "size", "taken", "time"}))
            << path;
        EXPECT_TRUE(HasKeyOfType(item, "companion_size", PLIST_UINT)) << path;
      } else {
        EXPECT_EQ(Keys(item), (std::vector<std::string>{"path", "size", "taken", "time"})) << path;
      }
      EXPECT_TRUE(HasKeyOfType(item, "size", PLIST_UINT)) << path;
      EXPECT_TRUE(HasKeyOfType(item, "time", PLIST_STRING)) << path;
      EXPECT_TRUE(HasKeyOfType(item, "taken", PLIST_UINT)) << path;
    }
  }
  Tree books(device->GetBookList(0, 0));
  ASSERT_EQ(plist_get_node_type(books.get()), PLIST_ARRAY);
  for (uint32_t g = 0; g < plist_array_get_size(books.get()); ++g) {
    plist_t group = plist_array_get_item(books.get(), g);
    EXPECT_EQ(Keys(group), (std::vector<std::string>{"catalog", "item", "number"}));
    ExpectItemShape(Items(group), {"album", "artist", "genre", "path", "time", "title"}, {},
                    "books");
  }
  Tree playlists(device->GetPlaylistList(0, 0));
  for (uint32_t g = 0; g < plist_array_get_size(playlists.get()); ++g) {
    plist_t group = plist_array_get_item(playlists.get(), g);
    EXPECT_EQ(Keys(group), (std::vector<std::string>{"item", "name", "number"}));
    ExpectItemShape(Items(group), kPlaylistTrackKeys, kPlaylistTrackUintKeys, "playlist");
  }
}

TEST_F(IosDeviceTest, TrackValuesKeepTheirUnits) {
  OpenDevice device(Full());
  Tree music(device->GetMusicList(0, 0));
  plist_t jude = plist_array_get_item(Items(music.get()), 0);
  EXPECT_EQ(Uint(jude, "time"), 431333u);  // milliseconds, fraction dropped
  EXPECT_EQ(Uint(jude, "size"), 2048u);
  EXPECT_EQ(Str(jude, "artist"), "The Beatles");
  EXPECT_EQ(Str(jude, "album"), "Hey Jude");
  EXPECT_EQ(Str(jude, "genre"), "Rock");
  EXPECT_EQ(Str(jude, "path"), "iTunes_Control/Music/F00/AAAA.mp3");
  EXPECT_TRUE(PathExists(Full() + "/" + Str(jude, "path")));

  Tree memos(device->GetVoiceMemoList(0, 0));
  plist_t meeting = plist_array_get_item(Items(memos.get()), 0);
  EXPECT_EQ(Str(meeting, "title"), "20240101 101010");
  EXPECT_EQ(Uint(meeting, "time"), 62500u);
  EXPECT_EQ(Str(meeting, "path"), "Recordings/20240101 101010.m4a");
  // A memo without a label: the program shows "title" instead.
  plist_t unlabelled = plist_array_get_item(Items(memos.get()), 1);
  EXPECT_EQ(Str(unlabelled, "title"), "20240102 090000");
}

TEST_F(IosDeviceTest, PictureTimesComeFromExifOrTheFileDate) {
  OpenDevice device(Full());
  Tree roll(device->GetCameraRollList(0, 0));
  std::vector<std::string> times = Strings(Items(roll.get()), "time");
  std::vector<std::string> paths = Strings(Items(roll.get()), "path");
  auto time_of = [&](const std::string& path) {
    auto at = std::find(paths.begin(), paths.end(), path);
    return at == paths.end() ? std::string("missing")
                             : times[static_cast<size_t>(at - paths.begin())];
  };
  EXPECT_EQ(time_of("DCIM/100APPLE/IMG_0001.JPG"), "2024-05-01 14:03:59");
  EXPECT_EQ(time_of("DCIM/101APPLE/IMG_0101.JPG"), "2024-06-02 08:00:00");
  EXPECT_EQ(time_of("DCIM/100APPLE/IMG_0005.JPG"), "2023-12-24 18:30:00");  // no Exif
  EXPECT_EQ(time_of("DCIM/100APPLE/IMG_0002.PNG"), "2024-05-02 09:30:00");
}

TEST_F(IosDeviceTest, BooksAreGroupedByCatalog) {
  OpenDevice device(Full());
  Tree books(device->GetBookList(0, 0));
  ASSERT_TRUE(books);
  ASSERT_EQ(plist_array_get_size(books.get()), 3u);
  struct Group {
    std::string catalog;
    std::vector<std::string> paths;
  };
  const Group expected[] = {
      {"Classics", {"Books/Moby Dick.epub"}},
      {"Books", {"Books/Alice.epub", "Books/Purchases/Der Process.epub"}},
      {"PDFs", {"Books/Manual.pdf", "Books/Notes 2024.pdf"}},
  };
  for (uint32_t g = 0; g < 3; ++g) {
    plist_t group = plist_array_get_item(books.get(), g);
    EXPECT_EQ(Str(group, "catalog"), expected[g].catalog);
    EXPECT_EQ(Strings(Items(group), "path"), expected[g].paths);
    EXPECT_EQ(Uint(group, "number"), expected[g].paths.size());
  }
  plist_t alice = plist_array_get_item(Items(plist_array_get_item(books.get(), 1)), 0);
  EXPECT_EQ(Str(alice, "title"), "Alice’s Adventures in Wonderland");
  EXPECT_EQ(Str(alice, "artist"), "Lewis Carroll");
  EXPECT_EQ(Str(alice, "genre"), "Fantasy");
  // An entry leading out of the device and one whose file is gone.
  std::string problems = Problems(device.get());
  EXPECT_NE(problems.find("outside the device"), std::string::npos) << problems;
  EXPECT_NE(problems.find("not on the device"), std::string::npos) << problems;
}

TEST_F(IosDeviceTest, PlaylistsFollowPositionsAndLeaveOutBuiltInAndHiddenOnes) {
  OpenDevice device(Full());
  Tree playlists(device->GetPlaylistList(0, 0));
  ASSERT_TRUE(playlists);
  ASSERT_EQ(plist_array_get_size(playlists.get()), 3u);
  plist_t road = plist_array_get_item(playlists.get(), 0);
  EXPECT_EQ(Str(road, "name"), "Road Trip");
  // The cloud item of the list is not on the device.
  EXPECT_EQ(Strings(Items(road), "title"),
            (std::vector<std::string>{"Hey Jude", "Für Elise — 第9番",
                                      "AC/DC: Live? <Part 1> \"Encore\"  "}));
  EXPECT_EQ(Uint(road, "number"), 3u);
  EXPECT_EQ(Uints(Items(road), "video"), (std::vector<uint64_t>{0, 0, 0}));
  // A movie in a playlist says so, to be exported as a movie.
  plist_t mix = plist_array_get_item(playlists.get(), 1);
  EXPECT_EQ(Str(mix, "name"), "Ünïcödé ♫ Mix");
  EXPECT_EQ(Strings(Items(mix), "title"), std::vector<std::string>{"Big Buck Bunny"});
  EXPECT_EQ(Uints(Items(mix), "video"), std::vector<uint64_t>{1});
  plist_t empty = plist_array_get_item(playlists.get(), 2);
  EXPECT_EQ(Str(empty, "name"), "Empty");
  EXPECT_EQ(Uint(empty, "number"), 0u);
  EXPECT_EQ(plist_array_get_size(Items(empty)), 0u);
}

TEST_F(IosDeviceTest, InformationComesFromTheDeviceAndItsLists) {
  OpenDevice device(Full());
  Tree info(device->GetInfo());
  EXPECT_EQ(Keys(info.get()),
            (std::vector<std::string>{"Audio", "Available", "Catacity", "DeviceName", "Others",
                                      "Photos", "SerialNumber", "Type", "Version", "Video"}));
  EXPECT_EQ(Str(info.get(), "DeviceName"), "Anna’s iPhone");
  EXPECT_EQ(Str(info.get(), "Type"), "iPhone14,2");
  EXPECT_EQ(Str(info.get(), "Version"), "17.4.1");
  EXPECT_EQ(Str(info.get(), "SerialNumber"), "F2LFIXTURE01");
  // Audio: 5 songs, 2 podcasts, 1 audiobook, 4 ringtones, 3 memos; video:
  // 3 movies and 1 TV show; 2048 bytes each.
  EXPECT_EQ(Uint(info.get(), "Audio"), 15u * 2048);
  EXPECT_EQ(Uint(info.get(), "Video"), 4u * 2048);
  Tree roll(device->GetCameraRollList(0, 0));
  Tree photos(device->GetPhotoList(0, 0));
  uint64_t picture_bytes = 0;
  // A Live Photo's video counts with its picture.
  for (plist_t list : {roll.get(), photos.get()}) {
    for (uint32_t i = 0; i < plist_array_get_size(Items(list)); ++i) {
      plist_t item = plist_array_get_item(Items(list), i);
      picture_bytes += Uint(item, "size") + Uint(item, "companion_size");
    }
  }
  EXPECT_EQ(Uint(info.get(), "Photos"), picture_bytes);
  uint64_t capacity = Uint(info.get(), "Catacity");
  EXPECT_GT(capacity, 0u);
  EXPECT_LE(Uint(info.get(), "Available"), capacity);
  EXPECT_LE(Uint(info.get(), "Audio") + Uint(info.get(), "Video") + Uint(info.get(), "Photos") +
                Uint(info.get(), "Others") + Uint(info.get(), "Available"),
            capacity);
}

// The device keeps no copy of a list it handed out: asked again, it reads
// the device again; its information keeps the counts all the same.
TEST_F(IosDeviceTest, ListsAreCopiesThatAnyCallerMayFreeAndAskForAgain) {
  OpenDevice device(Full());
  Tree first(device->GetMusicList(0, 0));
  Tree second(device->GetMusicList(0, 0));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(Strings(Items(first.get()), "title"), Strings(Items(second.get()), "title"));
  EXPECT_FALSE(Strings(Items(first.get()), "title").empty());
  Tree books(device->GetBookList(0, 0));
  Tree books_again(device->GetBookList(0, 0));
  ASSERT_TRUE(books && books_again);
  EXPECT_GT(plist_array_get_size(books.get()), 0u);
  EXPECT_EQ(plist_array_get_size(books.get()), plist_array_get_size(books_again.get()));
  Tree info(device->GetInfo());
  EXPECT_EQ(Uint(info.get(), "Audio"), 15u * 2048);
}

TEST(IosPresetTest, EmptyCategoriesArePresentWithCountZero) {
  TempDir dir;
  ASSERT_TRUE(WriteFixture(dir.Sub("d"), {"--preset", "empty"}));
  OpenDevice device(dir.Sub("d"));
  for (ListCall call : {&korv::PodDevice::GetMusicList, &korv::PodDevice::GetMovieList,
                        &korv::PodDevice::GetTVShowList, &korv::PodDevice::GetPodcastList,
                        &korv::PodDevice::GetAudiobookList, &korv::PodDevice::GetRingtoneList,
                        &korv::PodDevice::GetVoiceMemoList, &korv::PodDevice::GetCameraRollList,
                        &korv::PodDevice::GetPhotoList}) {
    Tree list((device.get()->*call)(0, 0));
    ASSERT_TRUE(list);
    EXPECT_EQ(Uint(list.get(), "number"), 0u);
    ASSERT_TRUE(HasKeyOfType(list.get(), "item", PLIST_ARRAY));
    EXPECT_EQ(plist_array_get_size(Items(list.get())), 0u);
  }
  for (ListCall call : {&korv::PodDevice::GetBookList, &korv::PodDevice::GetPlaylistList}) {
    Tree list((device.get()->*call)(0, 0));
    ASSERT_TRUE(list);
    ASSERT_EQ(plist_get_node_type(list.get()), PLIST_ARRAY);
    EXPECT_EQ(plist_array_get_size(list.get()), 0u);
  }
  EXPECT_EQ(Problems(device.get()), "");
}

TEST(IosPresetTest, ADeviceWithNothingHasNoCategoriesAndSaysWhy) {
  TempDir dir;
  ASSERT_TRUE(WriteFixture(dir.Sub("Bob's Phone"), {"--preset", "nothing"}));
  OpenDevice device(dir.Sub("Bob's Phone") + "/");
  for (ListCall call : {&korv::PodDevice::GetMusicList, &korv::PodDevice::GetBookList,
                        &korv::PodDevice::GetPlaylistList, &korv::PodDevice::GetRingtoneList,
                        &korv::PodDevice::GetVoiceMemoList, &korv::PodDevice::GetCameraRollList,
                        &korv::PodDevice::GetPhotoList}) {
    Tree list((device.get()->*call)(0, 0));
    EXPECT_FALSE(list);
  }
  EXPECT_NE(Problems(device.get()).find("MediaLibrary.sqlitedb: not on the device"),
            std::string::npos);
  Tree info(device->GetInfo());
  EXPECT_NE(Str(info.get(), "Type").find("iPhone"), std::string::npos);
  EXPECT_EQ(Str(info.get(), "DeviceName"), "Bob's Phone");  // no word from the device
  EXPECT_EQ(Uint(info.get(), "Audio"), 0u);
}

TEST(IosPresetTest, AWalDatabaseIsReadWithoutTouchingTheDevice) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty", "--songs", "30", "--wal"}));
  std::string db_folder = folder + "/iTunes_Control/iTunes";
  ASSERT_TRUE(PathExists(db_folder + "/MediaLibrary.sqlitedb-wal"));
  std::string before = ListFolder(db_folder);
  std::string wal = ReadFile(db_folder + "/MediaLibrary.sqlitedb-wal");
  {
    OpenDevice device(folder);
    Tree music(device->GetMusicList(0, 0));
    EXPECT_EQ(Uint(music.get(), "number"), 30u);  // the songs are in the log only
  }
  EXPECT_EQ(ListFolder(db_folder), before);
  EXPECT_EQ(ReadFile(db_folder + "/MediaLibrary.sqlitedb-wal"), wal);
}

// Long lists are turned into trees in pieces, side by side, and before
// anyone asks: the items keep the database's order, and a list asked for
// again is whole again.
TEST(IosPresetTest, AListOfThousandsOfSongsKeepsItsOrderWhenAskedForTwice) {
  TempDir dir;
  const std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty", "--songs", "5000"}));
  std::vector<std::string> expected;
  char title[16];
  for (int i = 1; i <= 5000; ++i) {
    snprintf(title, sizeof title, "Song %05d", i);
    expected.push_back(title);
  }
  OpenDevice device(folder);
  for (int ask = 0; ask < 2; ++ask) {
    Tree music(device->GetMusicList(0, 0));
    ASSERT_TRUE(music);
    EXPECT_EQ(Uint(music.get(), "number"), 5000u);
    EXPECT_EQ(Strings(Items(music.get()), "title"), expected) << "asked " << ask + 1 << " times";
  }
}

TEST(IosPresetTest, ADatabaseLockedByAWriterGivesItsCommittedState) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty", "--songs", "3"}));
  std::string file = folder + "/iTunes_Control/iTunes/MediaLibrary.sqlitedb";
  std::string before = ReadFile(file);
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &writer), SQLITE_OK);
  // A writer in the middle of a transaction: the file is locked, and the
  // pages it already wrote out are in the file with the old ones in the
  // journal.
  ASSERT_EQ(sqlite3_exec(
                writer,
                "PRAGMA cache_size=1; BEGIN EXCLUSIVE;"
                " DELETE FROM item_extra; DELETE FROM item;"
                " INSERT INTO item_extra (item_pid, title, location) VALUES (1, 'new', 'x.mp3');",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_TRUE(PathExists(file + "-journal"));
  ASSERT_NE(ReadFile(file), before);  // pages were written out already
  {
    OpenDevice device(folder);
    Tree music(device->GetMusicList(0, 0));
    ASSERT_TRUE(music) << Problems(device.get());
    EXPECT_EQ(Strings(Items(music.get()), "title"),
              (std::vector<std::string>{"Song 00001", "Song 00002", "Song 00003"}));
  }
  sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(writer);
  EXPECT_EQ(ReadFile(file), before);
}

// Every other test reads databases of the project's own fixture writer;
// this one is written apart from it, from the public column names only, so
// that a misreading shared by writer and reader shows.
TEST(IosPresetTest, ADatabaseWrittenByTheSqliteShellIsRead) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  MakeDirs(folder + "/iTunes_Control/iTunes");
  MakeDirs(folder + "/iTunes_Control/Music/F07");
  WriteFile(folder + "/iTunes_Control/Music/F07/QWER.m4a", "first");
  WriteFile(folder + "/iTunes_Control/Music/F07/ASDF.mp3", "second");
  ASSERT_EQ(
      RunProgram(
          {"sqlite3", folder + "/iTunes_Control/iTunes/MediaLibrary.sqlitedb",
           "CREATE TABLE item (item_pid INTEGER PRIMARY KEY, media_type INTEGER,"
           " base_location_id INTEGER, item_artist_pid INTEGER, album_pid INTEGER,"
           " genre_id INTEGER, track_number INTEGER, disc_number INTEGER);"
           "CREATE TABLE item_extra (item_pid INTEGER PRIMARY KEY, title TEXT, location TEXT,"
           " file_size INTEGER, total_time_ms REAL, year INTEGER);"
           "CREATE TABLE item_artist (item_artist_pid INTEGER PRIMARY KEY, item_artist TEXT);"
           "CREATE TABLE album (album_pid INTEGER PRIMARY KEY, album TEXT,"
           " album_artist_pid INTEGER);"
           "CREATE TABLE album_artist (album_artist_pid INTEGER PRIMARY KEY, album_artist TEXT);"
           "CREATE TABLE genre (genre_id INTEGER PRIMARY KEY, genre TEXT);"
           "CREATE TABLE base_location (base_location_id INTEGER PRIMARY KEY, path TEXT);"
           "CREATE TABLE container (container_pid INTEGER PRIMARY KEY, name TEXT);"
           "CREATE TABLE container_items (container_pid INTEGER, item_pid INTEGER,"
           " position INTEGER);"
           "INSERT INTO base_location VALUES (3, 'iTunes_Control/Music/F07');"
           "INSERT INTO item_artist VALUES (-77, 'Nina Simone'), (12, 'Miles Davis');"
           "INSERT INTO album VALUES (5, 'Pastel Blues', 0), (6, 'Kind of Blue', 0);"
           "INSERT INTO genre VALUES (9, 'Jazz');"
           "INSERT INTO item VALUES (-4611686018427387904, 8, 3, -77, 5, 9, 1, 1),"
           " (42, 8, 3, 12, 6, 9, 2, 1), (43, 8, 0, 12, 6, 9, 3, 1);"
           "INSERT INTO item_extra VALUES (-4611686018427387904, 'Sinnerman', 'QWER.m4a', 5,"
           " 622000.9, 1965), (42, 'So What', 'ASDF.mp3', 6, 562000, 1959),"
           " (43, 'In the cloud', '', 0, 1000, 1959);"
           "INSERT INTO container VALUES (100, 'Evening');"
           "INSERT INTO container_items VALUES (100, 42, 0), (100, -4611686018427387904, 1);"}),
      0);
  OpenDevice device(folder);
  Tree music(device->GetMusicList(0, 0));
  ASSERT_TRUE(music) << Problems(device.get());
  ASSERT_EQ(plist_array_get_size(Items(music.get())), 2u);  // the cloud item is left out
  const struct {
    const char* title;
    const char* artist;
    const char* album;
    uint64_t time_ms;
    uint64_t size;
    const char* path;
  } expected[] = {
      {"Sinnerman", "Nina Simone", "Pastel Blues", 622000, 5, "iTunes_Control/Music/F07/QWER.m4a"},
      {"So What", "Miles Davis", "Kind of Blue", 562000, 6, "iTunes_Control/Music/F07/ASDF.mp3"},
  };
  for (uint32_t i = 0; i < 2; ++i) {
    plist_t song = plist_array_get_item(Items(music.get()), i);
    EXPECT_EQ(Str(song, "title"), expected[i].title);
    EXPECT_EQ(Str(song, "artist"), expected[i].artist);
    EXPECT_EQ(Str(song, "album"), expected[i].album);
    EXPECT_EQ(Str(song, "genre"), "Jazz");
    EXPECT_EQ(Uint(song, "time"), expected[i].time_ms);
    EXPECT_EQ(Uint(song, "size"), expected[i].size);
    EXPECT_EQ(Str(song, "path"), expected[i].path);
  }
  Tree playlists(device->GetPlaylistList(0, 0));
  ASSERT_EQ(plist_array_get_size(playlists.get()), 1u);
  plist_t evening = plist_array_get_item(playlists.get(), 0);
  EXPECT_EQ(Str(evening, "name"), "Evening");
  EXPECT_EQ(Strings(Items(evening), "title"), (std::vector<std::string>{"So What", "Sinnerman"}));
}

// Album fields as the sqlite3 shell writes them: album artist through the
// album, composer through its own table, numbers and totals, year, the
// album's compilation flag.
TEST(IosPresetTest, AlbumFieldsWrittenByTheSqliteShellAreRead) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  MakeDirs(folder + "/iTunes_Control/iTunes");
  MakeDirs(folder + "/iTunes_Control/Music/F01");
  for (const char* file : {"A.m4a", "B.m4a", "C.mp3", "D.mp3"})
    WriteFile(folder + "/iTunes_Control/Music/F01/" + file, file);
  ASSERT_EQ(
      RunProgram(
          {"sqlite3", folder + "/iTunes_Control/iTunes/MediaLibrary.sqlitedb",
           "CREATE TABLE item (item_pid INTEGER PRIMARY KEY, media_type INTEGER,"
           " base_location_id INTEGER, item_artist_pid INTEGER, album_pid INTEGER,"
           " genre_id INTEGER, track_number INTEGER, disc_number INTEGER,"
           " composer_pid INTEGER);"
           "CREATE TABLE item_extra (item_pid INTEGER PRIMARY KEY, title TEXT, location TEXT,"
           " file_size INTEGER, total_time_ms REAL, year INTEGER, track_count INTEGER,"
           " disc_count INTEGER);"
           "CREATE TABLE item_artist (item_artist_pid INTEGER PRIMARY KEY, item_artist TEXT);"
           "CREATE TABLE album (album_pid INTEGER PRIMARY KEY, album TEXT,"
           " album_artist_pid INTEGER, all_compilations INTEGER);"
           "CREATE TABLE album_artist (album_artist_pid INTEGER PRIMARY KEY, album_artist TEXT);"
           "CREATE TABLE composer (composer_pid INTEGER PRIMARY KEY, composer TEXT);"
           "CREATE TABLE genre (genre_id INTEGER PRIMARY KEY, genre TEXT);"
           "CREATE TABLE base_location (base_location_id INTEGER PRIMARY KEY, path TEXT);"
           "CREATE TABLE container (container_pid INTEGER PRIMARY KEY, name TEXT);"
           "CREATE TABLE container_items (container_pid INTEGER, item_pid INTEGER,"
           " position INTEGER);"
           "INSERT INTO base_location VALUES (2, 'iTunes_Control/Music/F01');"
           "INSERT INTO item_artist VALUES (1, 'Miles Davis'), (2, 'Björk');"
           "INSERT INTO album_artist VALUES (7, 'Miles Davis'), (8, 'Various Artists');"
           "INSERT INTO album VALUES (5, 'Kind of Blue', 7, 0), (6, 'Hits ♫', 8, 1),"
           " (9, 'No Artist', 42, NULL);"
           "INSERT INTO composer VALUES (3, 'Bill Evans'), (4, 'Guðmundsdóttir');"
           "INSERT INTO item VALUES (10, 8, 2, 1, 5, 0, 3, 2, 3), (11, 8, 2, 2, 6, 0, 17, 1, 4),"
           " (12, 8, 2, 2, 9, 0, NULL, NULL, 99), (13, 8, 2, 2, 9, 0, -4, 7000000, NULL);"
           "INSERT INTO item_extra VALUES (10, 'Blue in Green', 'A.m4a', 1, 1, 1959, 5, 2),"
           " (11, 'Army of Me', 'B.m4a', 1, 1, 1995, 21, 1),"
           " (12, 'Nothing Known', 'C.mp3', 1, 1, NULL, NULL, NULL),"
           " (13, 'Out of Range', 'D.mp3', 1, 1, -1, 0, -2);"}),
      0);
  // Title, then the fields in AlbumFields' order.
  const std::vector<std::vector<std::string>> expected = {
      {"Blue in Green", "Miles Davis", "Bill Evans", "3", "5", "2", "2", "1959", "0"},
      {"Army of Me", "Various Artists", "Guðmundsdóttir", "17", "21", "1", "1", "1995", "1"},
      {"Nothing Known", "", "", "0", "0", "0", "0", "0", "0"},
      {"Out of Range", "", "", "0", "0", "0", "0", "0", "0"},
  };
  OpenDevice device(folder);
  Tree music(device->GetMusicList(0, 0));
  ASSERT_TRUE(music) << Problems(device.get());
  plist_t items = Items(music.get());
  std::vector<std::vector<std::string>> actual;
  for (uint32_t i = 0; i < plist_array_get_size(items); ++i) {
    plist_t song = plist_array_get_item(items, i);
    actual.push_back({Str(song, "title")});
    for (const std::string& field : AlbumFields(song)) actual.back().push_back(field);
  }
  EXPECT_EQ(actual, expected);
}

// Damaged files: each leaves the categories it feeds absent, records why,
// and the rest of the device is still read.
struct DamageCase {
  const char* name;
  std::function<void(const std::string& device)> damage;
  std::vector<ListCall> absent;
  ListCall still_present;
  const char* problem;
};

TEST(IosDamageTest, DamagedFilesAreRecordedAndNeverCrash) {
  const std::vector<ListCall> db_lists = {
      &korv::PodDevice::GetMusicList,     &korv::PodDevice::GetMovieList,
      &korv::PodDevice::GetTVShowList,    &korv::PodDevice::GetPodcastList,
      &korv::PodDevice::GetAudiobookList, &korv::PodDevice::GetPlaylistList};
  const std::string db = "/iTunes_Control/iTunes/MediaLibrary.sqlitedb";
  const DamageCase cases[] = {
      {"garbage database", [&](const std::string& d) { WriteFile(d + db, std::string(8192, 'x')); },
       db_lists, &korv::PodDevice::GetCameraRollList, "MediaLibrary.sqlitedb: cannot be read"},
      {"truncated database",
       [&](const std::string& d) { WriteFile(d + db, ReadFile(d + db).substr(0, 1500)); }, db_lists,
       &korv::PodDevice::GetBookList, "MediaLibrary.sqlitedb"},
      {"database of another schema",
       [&](const std::string& d) {
         RunProgram({"sqlite3", d + db, "DROP TABLE item_extra;"});
       },
       db_lists, &korv::PodDevice::GetRingtoneList, "MediaLibrary.sqlitedb: unexpected tables"},
      {"empty database file", [&](const std::string& d) { WriteFile(d + db, ""); }, db_lists,
       &korv::PodDevice::GetPhotoList, "MediaLibrary.sqlitedb"},
      {"book list of the wrong shape",
       [](const std::string& d) {
         WriteFile(d + "/Books/Books.plist", "<plist><array><string>x</string></array></plist>");
       },
       {},
       &korv::PodDevice::GetBookList,
       "Books/Books.plist: not a list of books"},
      {"book list that is not a plist",
       [](const std::string& d) { WriteFile(d + "/Books/Books.plist", "\xff\xfe garbage <<<"); },
       {},
       &korv::PodDevice::GetBookList,
       "Books/Books.plist: not a property list"},
      {"ringtone list of the wrong shape",
       [](const std::string& d) {
         WriteFile(d + "/iTunes_Control/Ringtones/Ringtones.plist",
                   "<plist><dict><key>Ringtones</key><array/></dict></plist>");
       },
       {},
       &korv::PodDevice::GetRingtoneList,
       "Ringtones.plist: not a list of ringtones"},
      {"garbage recordings database",
       [](const std::string& d) { WriteFile(d + "/Recordings/Recordings.db", "SQLite format 3"); },
       {},
       &korv::PodDevice::GetVoiceMemoList,
       "Recordings/Recordings.db"},
      {"device information of the wrong shape",
       [](const std::string& d) {
         WriteFile(d + "/iTunes_Control/Device/DeviceInfo.plist", "<plist><array/></plist>");
       },
       {},
       &korv::PodDevice::GetMusicList,
       "DeviceInfo.plist is not a dictionary"},
      // What a hostile device may hold: FIFOs, nesting that would overflow
      // libplist's stack, a view that would read for minutes.
      {"device information that is a FIFO",
       [](const std::string& d) { MakeFifo(d + "/iTunes_Control/Device/DeviceInfo.plist"); },
       {},
       &korv::PodDevice::GetMusicList,
       "DeviceInfo.plist: not a property list"},
      {"media database that is a FIFO", [&](const std::string& d) { MakeFifo(d + db); }, db_lists,
       &korv::PodDevice::GetBookList, "MediaLibrary.sqlitedb: cannot be copied from the device"},
      {"book list that is a FIFO",
       [](const std::string& d) { MakeFifo(d + "/Books/Books.plist"); },
       {},
       &korv::PodDevice::GetBookList,
       "Books/Books.plist: not a property list"},
      {"ringtone list that is a FIFO",
       [](const std::string& d) { MakeFifo(d + "/iTunes_Control/Ringtones/Ringtones.plist"); },
       {},
       &korv::PodDevice::GetRingtoneList,
       "Ringtones.plist: not a property list"},
      {"recordings database that is a FIFO",
       [](const std::string& d) { MakeFifo(d + "/Recordings/Recordings.db"); },
       {},
       &korv::PodDevice::GetVoiceMemoList,
       "Recordings/Recordings.db: cannot be copied from the device"},
      {"garbage device information",
       [](const std::string& d) {
         WriteFile(d + "/iTunes_Control/Device/DeviceInfo.plist", "\x01\x02 not a plist");
       },
       {},
       &korv::PodDevice::GetMusicList,
       "DeviceInfo.plist: not a property list"},
      {"device information nested 200,000 deep",
       [](const std::string& d) {
         WriteFile(d + "/iTunes_Control/Device/DeviceInfo.plist", NestedXml(200000));
       },
       {},
       &korv::PodDevice::GetMusicList,
       "DeviceInfo.plist: not a property list"},
      {"binary book list nested 200,000 deep",
       [](const std::string& d) { WriteFile(d + "/Books/Books.plist", NestedBinary(200000)); },
       {},
       &korv::PodDevice::GetBookList,
       "Books/Books.plist: not a property list"},
      {"purchases list nested 200,000 deep",
       [](const std::string& d) {
         WriteFile(d + "/Books/Purchases/Purchases.plist", NestedXml(200000));
       },
       {},
       &korv::PodDevice::GetBookList,
       "Books/Purchases/Purchases.plist: not a property list"},
      {"ringtone list nested 200,000 deep",
       [](const std::string& d) {
         WriteFile(d + "/iTunes_Control/Ringtones/Ringtones.plist", NestedBinary(200000));
       },
       {},
       &korv::PodDevice::GetRingtoneList,
       "Ringtones.plist: not a property list"},
      {"items that are a view multiplying a table",
       [&](const std::string& d) {
         RunProgram({"sqlite3", d + db,
                     "ALTER TABLE item RENAME TO item_rows; CREATE VIEW item AS SELECT a.* FROM"
                     " item_rows a, item_rows b, item_rows c, item_rows d, item_rows e,"
                     " item_rows f;"});
       },
       db_lists, &korv::PodDevice::GetCameraRollList, "MediaLibrary.sqlitedb: unexpected tables"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string folder = dir.Sub("d");
    ASSERT_TRUE(WriteFixture(folder, {}));
    c.damage(folder);
    OpenDevice device(folder);
    for (ListCall call : c.absent) EXPECT_FALSE(Tree((device.get()->*call)(0, 0)));
    Tree present((device.get()->*c.still_present)(0, 0));
    EXPECT_TRUE(present);
    Tree info(device->GetInfo());
    EXPECT_TRUE(info);
    std::string problems = Problems(device.get());
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

TEST(IosDamageTest, AStringWithANulIsABadValueNotACrash) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {}));
  const std::string nul(1, '\0');
  WriteFile(folder + "/iTunes_Control/Device/DeviceInfo.plist",
            "<plist><dict><key>DeviceName</key><string>An" + nul +
                "na</string><key>ProductType</key><string>iPad8,1</string></dict></plist>");
  WriteFile(folder + "/Books/Books.plist",
            "<plist><dict><key>Books</key><array><dict><key>Path</key><string>Alice.epub</string>"
            "<key>Name</key><string>Al" +
                nul + "ice</string></dict></array></dict></plist>");
  OpenDevice device(folder);
  Tree info(device->GetInfo());
  EXPECT_EQ(Str(info.get(), "DeviceName"), "d");  // no usable name: the folder's
  EXPECT_EQ(Str(info.get(), "Type"), "iPad8,1");
  Tree books(device->GetBookList(0, 0));
  ASSERT_TRUE(books);
  plist_t group = plist_array_get_item(books.get(), 0);
  EXPECT_EQ(Str(plist_array_get_item(Items(group), 0), "title"), "Alice");
}

TEST(IosDamageTest, NamesDifferingOnlyInBytesThatAreNotUtf8ExportTheirOwnBytes) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  MakeDirs(folder + "/DCIM/100APPLE");
  WriteFile(folder + "/DCIM/100APPLE/IMG_\xE9.JPG", "the first picture");
  WriteFile(folder + "/DCIM/100APPLE/IMG_\xE8.JPG", "the second picture");
  OpenDevice device(folder);
  Tree roll(device->GetCameraRollList(0, 0));
  std::vector<std::string> paths = Strings(Items(roll.get()), "path");
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_NE(paths[0], paths[1]);
  std::string out = dir.Sub("out");
  MakeDirs(out);
  std::vector<std::string> copies;
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string copy = out + "/" + std::to_string(i);
    ASSERT_TRUE(device->ExportFile(paths[i].c_str(), copy.c_str(), nullptr, nullptr)) << i;
    copies.push_back(ReadFile(copy));
  }
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (std::vector<std::string>{"the first picture", "the second picture"}));
}

TEST(IosDamageTest, FolderLinksInsideTheDeviceAreScannedOnce) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {}));
  size_t pictures;
  {
    OpenDevice device(folder);
    pictures = plist_array_get_size(Items(Tree(device->GetCameraRollList(0, 0)).get()));
  }
  for (const char* link : {"/DCIM/100APPLE/again", "/DCIM/100APPLE/and again", "/DCIM/up"})
    ASSERT_EQ(symlink(std::string(link) == "/DCIM/up" ? ".." : ".", (folder + link).c_str()), 0);
  OpenDevice device(folder);
  Tree roll(device->GetCameraRollList(0, 0));
  EXPECT_EQ(plist_array_get_size(Items(roll.get())), pictures);
}

TEST(IosDamageTest, ATruncatedPictureIsListedWithItsFileDate) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  MakeDirs(folder + "/DCIM/100APPLE");
  std::string jpeg = folder + "/DCIM/100APPLE/IMG_0001.JPG";
  WriteFile(jpeg, std::string("\xFF\xD8\xFF\xE1\x7F\xFF"
                              "Exif",
                              10));  // an Exif block cut short
  struct tm local = {};
  local.tm_year = 2020 - 1900;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 3;
  local.tm_min = 4;
  local.tm_sec = 5;
  local.tm_isdst = -1;
  struct timeval times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
  ASSERT_EQ(utimes(jpeg.c_str(), times), 0);
  OpenDevice device(folder);
  Tree roll(device->GetCameraRollList(0, 0));
  EXPECT_EQ(Strings(Items(roll.get()), "time"), std::vector<std::string>{"2020-01-02 03:04:05"});
}

TEST(IosDamageTest, ASymbolicLinkOutOfTheDeviceIsNotFollowed) {
  TempDir dir;
  std::string folder = dir.Sub("d");
  ASSERT_TRUE(WriteFixture(folder, {"--preset", "empty"}));
  MakeDirs(dir.Sub("outside"));
  WriteFile(dir.Sub("outside/secret.jpg"), "not for the device");
  ASSERT_EQ(symlink(dir.Sub("outside").c_str(), (folder + "/DCIM/100APPLE").c_str()), 0);
  ASSERT_EQ(symlink(dir.Sub("outside/secret.jpg").c_str(), (folder + "/Photos/link.jpg").c_str()),
            0);
  OpenDevice device(folder);
  Tree roll(device->GetCameraRollList(0, 0));
  Tree photos(device->GetPhotoList(0, 0));
  EXPECT_EQ(Uint(roll.get(), "number"), 0u);
  EXPECT_EQ(Uint(photos.get(), "number"), 0u);
}

}  // namespace
