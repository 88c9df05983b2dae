// Reads the media of an iPod in disk mode (classic, nano, shuffle, video)
// through libgpod: tracks by media type, the playlists, the photo database
// and the model and serial number from SysInfo.
#ifndef KORV_DEVICE_IPOD_READER_H
#define KORV_DEVICE_IPOD_READER_H

namespace korv {

class FileAccess;
class MediaCatalog;

class IpodReader {
 public:
  explicit IpodReader(FileAccess& files) : files_(files) {}
  void Read(MediaCatalog& catalog);

 private:
  FileAccess& files_;
};

}  // namespace korv

#endif
