// Thumbnails kept on disk, under $XDG_CACHE_HOME/tabferro/thumbnails, so that
// a device browsed again shows its pictures at once, without asking the
// device. An entry is found by the device, the picture's path, its size and
// its time: a picture changed on the device is a new entry. The folder is
// bounded; when it grows past its limit the entries used longest ago go
// first. Safe to use from several threads.
#ifndef TABFERRO_PICTURES_THUMBNAIL_CACHE_H
#define TABFERRO_PICTURES_THUMBNAIL_CACHE_H

#include <wx/image.h>

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "pictures/thumbnail_cache_folder.h"

class ThumbnailCache {
 public:
  struct Key {
    std::string device;
    std::string path;
    unsigned long long size = 0;
    std::string time;
  };

  // folder "" means $XDG_CACHE_HOME/tabferro/thumbnails (or ~/.cache/...),
  // looked up at the first use.
  explicit ThumbnailCache(const std::string& folder = std::string(),
                          unsigned long long max_bytes = 256ull * 1024 * 1024);

  // An invalid image when the cache has none for the key.
  wxImage Load(const Key& key);
  // Keeps a thumbnail; a failure only means it is made again next time.
  void Store(const Key& key, const wxImage& image);

  std::string folder();

 private:
  const ThumbnailCacheFolder& Folder();
  // Notes a use of an entry; mutex_ held.
  void Used(const std::string& name) { last_use_[name] = ++uses_; }
  // Drops the entries used longest ago until the folder holds at most
  // three quarters of the limit; mutex_ held.
  void Trim();

  std::mutex mutex_;
  std::string folder_path_;
  std::unique_ptr<const ThumbnailCacheFolder> folder_;  // made at the first use
  unsigned long long max_bytes_;
  long long used_bytes_ = -1;  // unknown until the folder is first measured
  // The order of use in this run. File times alone cannot give it: they
  // tie at the file system's granularity, and a clock set back reorders
  // them. Entries not used in this run come before all others, in the
  // order of their file times (which Load and Store keep).
  unsigned long long uses_ = 0;
  std::unordered_map<std::string, unsigned long long> last_use_;
};

#endif
