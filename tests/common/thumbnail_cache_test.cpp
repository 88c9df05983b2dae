#include "common/thumbnail_cache.h"

#include <gtest/gtest.h>

#include <thread>

#include "temp_dir.h"

namespace {

wxImage Filled(int width, int height, unsigned char red) {
  wxImage image(width, height, false);
  image.SetRGB(wxRect(0, 0, width, height), red, 40, 40);
  return image;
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
  for (const std::string& entry : ListTree(dir.Sub("cache"))) {
    if (entry.back() != '/') total += ReadFile(dir.Sub("cache/" + entry)).size();
  }
  EXPECT_LE(total, 6u * 1024);
}

// The camera roll's and the photos' workers share one cache; stores that
// trim the folder run beside loads (scripts/test --tsan checks the locking).
TEST(ThumbnailCacheTest, TwoWorkersStoreAndLoadAtOnce) {
  TempDir dir;
  ThumbnailCache cache(dir.Sub("cache"), 16 * 1024);
  int found[2] = {0, 0};
  auto work = [&](int worker) {
    // Each worker's own image, as in the program (wxImage's sharing is not
    // thread-safe).
    const wxImage image = Filled(100, 100, 120);
    for (int i = 0; i < 30; ++i) {
      const ThumbnailCache::Key key{"device", std::to_string(worker) + "-" + std::to_string(i), 1,
                                    "t"};
      cache.Store(key, image);
      found[worker] += cache.Load(key).IsOk();
    }
  };
  std::thread other(work, 1);
  work(0);
  other.join();
  EXPECT_EQ(found[0], 30);
  EXPECT_EQ(found[1], 30);
}

}  // namespace
