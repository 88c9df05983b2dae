// Reads the media of an iPod in disk mode (classic, nano, shuffle, video)
// through libgpod: tracks by media type, the playlists, the photo database
// and the model and serial number from SysInfo.
#ifndef KORV_DEVICE_IPOD_READER_H
#define KORV_DEVICE_IPOD_READER_H

#include <string>

struct _Itdb_Track;

namespace korv {

class FileAccess;
class MediaCatalog;

class IpodReader {
 public:
  explicit IpodReader(FileAccess& files) : files_(files) {}
  void Read(MediaCatalog& catalog);

  // ":iPod_Control:Music:F00:ABCD.mp3" to a device path; false when the
  // path would leave the device, "" when the track has no file on the iPod.
  static bool TrackPath(const _Itdb_Track* track, std::string* path);

 private:
  FileAccess& files_;
};

}  // namespace korv

#endif
