// The thumbnail cache's folder on disk, and the only code that touches it.
// It removes nothing but what the cache wrote: files named as its entries
// ("ab/0123456789abcd.jpg") in its own two-letter sub-folders, each reached
// without following a link. A folder that holds other files, or a link
// inside it that leads elsewhere, loses nothing.
//
// The folder itself may be a link, as when a cache is moved to another
// disk: the link is followed to a folder of the same user that carries the
// cache's tag (CACHEDIR.TAG, which also tells backup tools to leave it out)
// or holds nothing but the cache's sub-folders (a cache of an earlier
// version, or none yet), which it then tags. A link to anything else, a file, or any other
// thing in the folder's place leaves the cache off: thumbnails are then
// made from the pictures each time, and nothing there is touched.
#ifndef TABFERRO_PICTURES_THUMBNAIL_CACHE_FOLDER_H
#define TABFERRO_PICTURES_THUMBNAIL_CACHE_FOLDER_H

#include <time.h>

#include <string>
#include <vector>

class ThumbnailCacheFolder {
 public:
  struct Entry {
    std::string name;  // "ab/0123456789abcd.jpg"
    unsigned long long size = 0;
    timespec used{};  // the file's time: when it was last written or read
  };

  explicit ThumbnailCacheFolder(std::string path) : path_(std::move(path)) {}

  // The name of the entry whose hash (16 hexadecimal digits) is given.
  static std::string EntryName(const std::string& hash);

  const std::string& path() const { return path_; }
  // An entry's bytes, marked as used now; false when it is not there.
  bool Read(const std::string& name, std::string* data) const;
  // Writes an entry's bytes aside, making the folder (again) when it is
  // missing; the name they are kept under, "" on failure. Publish then
  // gives them the entry's name at once: a reader never sees half an entry.
  std::string WriteAside(const std::string& name, const std::string& data) const;
  bool Publish(const std::string& name, const std::string& aside) const;
  // The entries there are. Removes what writes cut short by a crash left
  // behind.
  std::vector<Entry> List() const;
  bool Remove(const std::string& name) const;

 private:
  // A descriptor of the folder, or -1 when it may not be used (see above);
  // with create, a missing folder is made with its parents.
  int OpenFolder(bool create) const;
  // A descriptor of an entry's sub-folder, or -1.
  int OpenSubFolder(const std::string& name, bool create) const;

  const std::string path_;
};

#endif
