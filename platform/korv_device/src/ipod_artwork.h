// The album artwork an iPod keeps for its tracks (iPod_Control/Artwork: the
// ArtworkDB and the .ithmb files of scaled pictures), read through libgpod
// on the first question and handed out as JPEG files' bytes.
#ifndef KORV_DEVICE_IPOD_ARTWORK_H
#define KORV_DEVICE_IPOD_ARTWORK_H

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

#include "ipod_checked_folder.h"

struct _Itdb_iTunesDB;
struct _Itdb_Track;

namespace korv {

class FileAccess;

class IpodArtwork {
 public:
  explicit IpodArtwork(FileAccess& files);
  ~IpodArtwork();
  IpodArtwork(const IpodArtwork&) = delete;
  IpodArtwork& operator=(const IpodArtwork&) = delete;

  // The largest picture the iPod keeps for the track whose file is the
  // device path path, as a JPEG; false when it keeps none. Any thread may
  // ask; the answers come one at a time.
  bool Read(const std::string& path, std::string* jpeg);

 private:
  // Parses the databases once; mutex_ held.
  void Load();

  FileAccess& files_;
  std::mutex mutex_;
  bool loaded_ = false;
  IpodCheckedFolder checked_;
  _Itdb_iTunesDB* itdb_ = nullptr;
  std::unordered_map<std::string, _Itdb_Track*> tracks_;  // by device path
  // The tracks of an album share their picture: made once, by its id.
  std::map<uint32_t, std::string> jpegs_;
};

}  // namespace korv

#endif
