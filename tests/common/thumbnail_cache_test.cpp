#include "pictures/thumbnail_cache.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "temp_dir.h"
#include "unprivileged_user.h"

namespace {

wxImage Filled(int width, int height, unsigned char red) {
  wxImage image(width, height, false);
  image.SetRGB(wxRect(0, 0, width, height), red, 40, 40);
  return image;
}

// Keys whose entries are all of one size.
ThumbnailCache::Key KeyOf(int i) {
  return {"device", "picture-" + std::to_string(100 + i), 1, "t"};
}

// The files of the cache's entries (not its tag), below the folder.
std::vector<std::string> EntryFiles(const std::string& folder) {
  std::vector<std::string> files;
  for (const std::string& name : ListTree(folder)) {
    if (name.back() != '/' && name != "CACHEDIR.TAG") files.push_back(folder + "/" + name);
  }
  return files;
}

// Stores an entry and returns the file it became.
std::string StoreAndFind(ThumbnailCache& cache, int i, const std::string& folder) {
  const std::vector<std::string> before = EntryFiles(folder);
  cache.Store(KeyOf(i), Filled(100, 100, 120));
  for (const std::string& file : EntryFiles(folder)) {
    if (std::find(before.begin(), before.end(), file) == before.end()) return file;
  }
  ADD_FAILURE() << "entry " << i << " not written";
  return std::string();
}

void SetFileTime(const std::string& path, time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Every file below a folder with its size and hash; links by where they
// lead.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : ListTree(folder)) {
    const std::string path = folder + "/" + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) continue;
    if (S_ISLNK(info.st_mode)) {
      char target[4096];
      const ssize_t length = readlink(path.c_str(), target, sizeof target);
      files[name] = "-> " + std::string(target, length > 0 ? static_cast<size_t>(length) : 0);
    } else if (S_ISREG(info.st_mode)) {
      // Short enough to read in a failure.
      const std::string contents = ReadFile(path);
      files[name] = (contents.rfind("tabferro-thumbnail-1\n", 0) == 0 ? "thumbnail, " : "") +
                    std::to_string(contents.size()) + " bytes, hash " +
                    std::to_string(std::hash<std::string>{}(contents));
    } else {
      files[name] = S_ISDIR(info.st_mode) ? "folder" : "other";
    }
  }
  return files;
}

// A user's folder: files of every kind, one named as a cache entry is.
void WriteUserFiles(const std::string& folder) {
  WriteFile(folder + "/precious.txt", "the only copy");
  WriteFile(folder + "/big.bin", std::string(1 << 20, 'x'));
  WriteFile(folder + "/ab/0123456789abcd.jpg", "a picture of the user's");
  WriteFile(folder + "/deep/er/notes.txt", "notes");
}

TEST(ThumbnailCacheTest, AnswersOnlyForTheSamePictureOfTheSameDevice) {
  TempDir dir;
  ThumbnailCache cache(dir.Sub("cache"));
  const ThumbnailCache::Key key{"device-1", "DCIM/100APPLE/IMG_0001.JPG", 2048, "2024-05-01"};
  EXPECT_FALSE(cache.Load(key).IsOk());
  cache.Store(key, Filled(100, 75, 200));
  const wxImage back = cache.Load(key);
  ASSERT_TRUE(back.IsOk());
  EXPECT_EQ(back.GetSize(), wxSize(100, 75));
  EXPECT_NEAR(back.GetRed(50, 37), 200, 8);

  struct Changed {
    const char* what;
    ThumbnailCache::Key key;
  } others[] = {
      {"another device", {"device-2", key.path, key.size, key.time}},
      {"another path", {key.device, "DCIM/100APPLE/IMG_0002.JPG", key.size, key.time}},
      {"another size", {key.device, key.path, 2049, key.time}},
      {"another time", {key.device, key.path, key.size, "2024-05-02"}},
  };
  for (const Changed& other : others) {
    SCOPED_TRACE(other.what);
    EXPECT_FALSE(cache.Load(other.key).IsOk());
  }
}

TEST(ThumbnailCacheTest, DropsTheEntriesUsedLongestAgoWhenFull) {
  TempDir dir;
  // Room for a handful of entries.
  ThumbnailCache cache(dir.Sub("cache"), 6 * 1024);
  const wxImage image = Filled(100, 100, 120);
  auto key = [](int i) {
    return ThumbnailCache::Key{"device", "picture-" + std::to_string(i), 1, "t"};
  };
  cache.Store(key(0), image);
  for (int i = 1; i < 40; ++i) {
    cache.Store(key(i), image);
    // The first entry is used all along; it stays.
    ASSERT_TRUE(cache.Load(key(0)).IsOk()) << i;
  }
  EXPECT_TRUE(cache.Load(key(39)).IsOk());
  EXPECT_FALSE(cache.Load(key(1)).IsOk());
  unsigned long long total = 0;
  for (const std::string& file : EntryFiles(dir.Sub("cache"))) total += ReadFile(file).size();
  EXPECT_LE(total, 6u * 1024);
}

// The camera roll's and the photos' workers share one cache; stores that
// trim the folder run beside loads (scripts/test --tsan checks the locking).
// An entry just stored is there when its worker loads it, unless the other
// worker stored as many entries as the folder keeps meanwhile: a worker
// held up that long finds its entry trimmed, as the least recently used.
TEST(ThumbnailCacheTest, TwoWorkersStoreAndLoadAtOnce) {
  TempDir dir;
  const std::string folder = dir.Sub("cache");
  const unsigned long long limit = 16 * 1024;
  ThumbnailCache cache(folder, limit);
  std::atomic<int> stores{0};
  std::mutex misses_lock;
  std::vector<int> misses;  // for each load that found nothing, the other worker's stores
  auto key = [](int worker, int i) {
    return ThumbnailCache::Key{"device", std::to_string(worker) + "-" + std::to_string(i), 1, "t"};
  };
  auto work = [&](int worker) {
    // Each worker's own image, as in the program (wxImage's sharing is not
    // thread-safe).
    const wxImage image = Filled(100, 100, 120);
    for (int i = 0; i < 30; ++i) {
      // Counted from before the store: a worker may be held up anywhere.
      const int before = stores;
      cache.Store(key(worker, i), image);
      ++stores;
      if (!cache.Load(key(worker, i)).IsOk()) {
        std::lock_guard<std::mutex> lock(misses_lock);
        misses.push_back(stores - before - 1);
      }
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();

  // Trimmed all along: the first entries are gone.
  EXPECT_FALSE(cache.Load(key(0, 0)).IsOk());
  EXPECT_FALSE(cache.Load(key(1, 0)).IsOk());
  const std::vector<std::string> entries = EntryFiles(folder);
  ASSERT_FALSE(entries.empty());
  const int kept = static_cast<int>(limit / 4 * 3 / ReadFile(entries[0]).size());
  // The other worker's store under way is not counted yet.
  for (int others : misses) EXPECT_GE(others, kept - 1);
}

// Entries an earlier run used go in the order of their file times; within
// a run, the order of use decides whatever the file times say (here far
// ahead and then all alike, as after a clock set back or on a file system
// whose times tie).
TEST(ThumbnailCacheTest, TheEntryUsedLongestAgoGoesFirst) {
  TempDir dir;
  const std::string folder = dir.Sub("cache");
  std::map<int, std::string> files;
  {
    ThumbnailCache earlier(folder);
    for (int i = 0; i < 6; ++i) files[i] = StoreAndFind(earlier, i, folder);
  }
  const time_t ahead = time(nullptr) + 10 * 365 * 86400;
  const int earlier_order[] = {3, 1, 5, 0, 4, 2};
  for (int n = 0; n < 6; ++n) SetFileTime(files[earlier_order[n]], ahead + n);
  const unsigned long long entry_bytes = ReadFile(files[0]).size();
  // Room for eight and a half entries: a trim keeps six.
  ThumbnailCache cache(folder, entry_bytes * 17 / 2);
  auto present = [&](std::vector<int> expected) {
    std::vector<int> there;
    for (const auto& [i, file] : files) {
      if (PathExists(file)) there.push_back(i);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(there, expected);
  };

  ASSERT_TRUE(cache.Load(KeyOf(3)).IsOk());
  for (int i = 6; i < 9; ++i) files[i] = StoreAndFind(cache, i, folder);
  present({3, 4, 2, 6, 7, 8});  // 1, 5 and 0 were used longest ago

  for (int i : {2, 3, 4, 6, 7, 8}) SetFileTime(files[i], ahead);
  for (int i : {8, 2, 6}) ASSERT_TRUE(cache.Load(KeyOf(i)).IsOk());
  for (int i = 9; i < 12; ++i) files[i] = StoreAndFind(cache, i, folder);
  // 4 was not used in this run; then 3 and 7 were used first.
  present({8, 2, 6, 9, 10, 11});
}

// Whatever stands where the cache's folder should be, and whatever else is
// in it, the cache removes nothing but its own entries.
TEST(ThumbnailCacheTest, RemovesNothingButItsOwnEntries) {
  struct Case {
    const char* what;
    std::function<void(const std::string& cache, const std::string& user)> make;
    bool kept;  // whether thumbnails are kept there
  };
  const Case cases[] = {
      {"a link to a folder of the user's",
       [](const std::string& cache, const std::string& user) {
         ASSERT_EQ(symlink(user.c_str(), cache.c_str()), 0);
       },
       false},
      {"a link to an empty folder, a cache moved to another disk",
       [](const std::string& cache, const std::string&) {
         MakeDirs(cache + "-moved");
         ASSERT_EQ(symlink((cache + "-moved").c_str(), cache.c_str()), 0);
       },
       true},
      {"a link to a cache an earlier version moved to another disk",
       [](const std::string& cache, const std::string&) {
         ThumbnailCache(cache + "-moved").Store(KeyOf(99), Filled(100, 100, 120));
         ASSERT_EQ(remove((cache + "-moved/CACHEDIR.TAG").c_str()), 0);
         ASSERT_EQ(symlink((cache + "-moved").c_str(), cache.c_str()), 0);
       },
       true},
      {"a file", [](const std::string& cache, const std::string&) { WriteFile(cache, "mine"); },
       false},
      {"its own folder, with the user's files and links out of it",
       [](const std::string& cache, const std::string& user) {
         WriteFile(cache + "/CACHEDIR.TAG", "Signature: 8a477f597d28d172789f06886806bc55\n");
         WriteUserFiles(cache + "/put-here");
         WriteFile(cache + "/ab/0123456789abcd.jpg.txt", "not an entry");
         ASSERT_EQ(symlink(user.c_str(), (cache + "/cd").c_str()), 0);
         ASSERT_EQ(
             symlink((user + "/precious.txt").c_str(), (cache + "/ab/ffffffffffffff.jpg").c_str()),
             0);
         ASSERT_EQ(mkfifo((cache + "/ab/eeeeeeeeeeeeee.jpg").c_str(), 0600), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string user = dir.Sub("user");
    const std::string cache_folder = dir.Sub("cache");
    WriteUserFiles(user);
    c.make(cache_folder, user);
    const auto user_files = Snapshot(user);
    const auto cache_files = Snapshot(cache_folder);

    // Trimmed many times over.
    ThumbnailCache cache(cache_folder, 6 * 1024);
    for (int i = 0; i < 40; ++i) {
      cache.Store(KeyOf(i), Filled(100, 100, 120));
      EXPECT_EQ(cache.Load(KeyOf(i)).IsOk(), c.kept) << i;
    }
    EXPECT_EQ(Snapshot(user), user_files);
    for (const auto& [name, contents] : cache_files) {
      if (contents.rfind("thumbnail", 0) != 0)
        EXPECT_TRUE(PathExists(cache_folder + "/" + name)) << name;
    }
  }
}

// A write cut short by a crash leaves its partial file: it goes once it is
// old, while one being written now stays.
TEST(ThumbnailCacheTest, WhatACrashedWriteLeftGoes) {
  TempDir dir;
  const std::string folder = dir.Sub("cache");
  const std::string stale = folder + "/ab/0123456789abcd.jpg.part4242-7";
  const std::string fresh = folder + "/ab/0123456789abcd.jpg.part4243-1";
  WriteFile(stale, "half");
  WriteFile(fresh, "half");
  SetFileTime(stale, time(nullptr) - 2 * 3600);
  ThumbnailCache cache(folder);
  cache.Store(KeyOf(0), Filled(100, 100, 120));  // the first store measures the folder
  EXPECT_FALSE(PathExists(stale));
  EXPECT_TRUE(PathExists(fresh));
}

TEST(ThumbnailCacheTest, AFolderRemovedWhileInUseIsMadeAgain) {
  TempDir dir;
  const std::string folder = dir.Sub("thumbnails/cache");
  ThumbnailCache cache(folder);
  cache.Store(KeyOf(0), Filled(100, 100, 120));
  RemoveTree(dir.Sub("thumbnails"));
  cache.Store(KeyOf(1), Filled(100, 100, 120));
  EXPECT_TRUE(cache.Load(KeyOf(1)).IsOk());
  EXPECT_FALSE(cache.Load(KeyOf(0)).IsOk());
  EXPECT_TRUE(PathExists(folder + "/CACHEDIR.TAG"));
}

// Permission bits stop only an unprivileged user: the cache runs as one.
TEST(ThumbnailCacheTest, AReadOnlyFolderKeepsEverythingItHolds) {
  TempDir dir;
  const std::string folder = dir.Sub("cache");
  {
    ThumbnailCache earlier(folder);
    for (int i = 0; i < 4; ++i) earlier.Store(KeyOf(i), Filled(100, 100, 120));
  }
  WriteUserFiles(folder + "/put-here");
  const auto files = Snapshot(folder);
  OpenToEveryone(dir.path());
  for (const std::string& name : ListTree(folder)) {
    chmod((folder + "/" + name).c_str(), name.back() == '/' ? 0555 : 0444);
  }
  chmod(folder.c_str(), 0555);
  EXPECT_EXIT(
      {
        DropToUnprivilegedUser();
        ThumbnailCache cache(folder, 6 * 1024);
        bool ok = cache.Load(KeyOf(0)).IsOk();
        for (int i = 4; i < 40; ++i) {
          cache.Store(KeyOf(i), Filled(100, 100, 120));
          ok = ok && !cache.Load(KeyOf(i)).IsOk();
        }
        _exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
  EXPECT_EQ(Snapshot(folder), files);
}

}  // namespace
