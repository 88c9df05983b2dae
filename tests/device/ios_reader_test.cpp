// The trees of an iOS device folder written by tabferro-fixture.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>

#include "device_fixture.h"
#include "temp_dir.h"

namespace {

const std::vector<std::string> kTrackKeys = {"album", "artist", "genre", "path",
                                             "size",  "time",   "title"};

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
       {"DCIM/100APPLE/IMG_0001.JPG", "DCIM/100APPLE/IMG_0002.PNG", "DCIM/100APPLE/IMG_0003.HEIC",
        "DCIM/100APPLE/IMG_0004.MOV", "DCIM/100APPLE/IMG_0005.JPG", "DCIM/101APPLE/IMG_0101.JPG"}},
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
    ExpectItemShape(Items(list.get()), kTrackKeys, {"size", "time"}, "track list");
  }
  Tree memos(device->GetVoiceMemoList(0, 0));
  ExpectItemShape(Items(memos.get()), {"name", "path", "size", "time", "title"}, {"size", "time"},
                  "memos");
  for (ListCall call : {&korv::PodDevice::GetCameraRollList, &korv::PodDevice::GetPhotoList}) {
    Tree list((device.get()->*call)(0, 0));
    ExpectItemShape(Items(list.get()), {"path", "size", "time"}, {"size"}, "pictures");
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
    ExpectItemShape(Items(group), kTrackKeys, {"size", "time"}, "playlist");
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
  EXPECT_EQ(Str(plist_array_get_item(playlists.get(), 1), "name"), "Ünïcödé ♫ Mix");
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
  for (plist_t list : {roll.get(), photos.get()})
    for (uint32_t i = 0; i < plist_array_get_size(Items(list)); ++i)
      picture_bytes += Uint(plist_array_get_item(Items(list), i), "size");
  EXPECT_EQ(Uint(info.get(), "Photos"), picture_bytes);
  uint64_t capacity = Uint(info.get(), "Catacity");
  EXPECT_GT(capacity, 0u);
  EXPECT_LE(Uint(info.get(), "Available"), capacity);
  EXPECT_LE(Uint(info.get(), "Audio") + Uint(info.get(), "Video") + Uint(info.get(), "Photos") +
                Uint(info.get(), "Others") + Uint(info.get(), "Available"),
            capacity);
}

TEST_F(IosDeviceTest, ListsAreCopiesThatAnyCallerMayFree) {
  OpenDevice device(Full());
  Tree first(device->GetMusicList(0, 0));
  Tree second(device->GetMusicList(0, 0));
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(Strings(Items(first.get()), "title"), Strings(Items(second.get()), "title"));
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
      {"truncated picture",
       [](const std::string& d) {
         std::string jpeg = d + "/DCIM/100APPLE/IMG_0001.JPG";
         WriteFile(jpeg, ReadFile(jpeg).substr(0, 30));
       },
       {},
       &korv::PodDevice::GetCameraRollList,
       ""},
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
