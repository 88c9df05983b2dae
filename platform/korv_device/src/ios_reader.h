// Reads the media of an iOS device (iPhone, iPad, iPod touch) from its media
// partition: the media database, the ringtones, books, voice memos, the
// camera roll and the synced photos.
#ifndef KORV_DEVICE_IOS_READER_H
#define KORV_DEVICE_IOS_READER_H

#include <string>

namespace korv {

class FileAccess;
class MediaCatalog;
class SqliteDatabase;
class TempFolder;

class IosReader {
 public:
  // The media database, relative to the device root.
  static const char kMediaDatabase[];
  // Optional device information (the keys of lockdownd: DeviceName,
  // ProductType, ProductVersion, SerialNumber), for example the output of
  // "ideviceinfo -x" saved beside a copy of a device's media partition.
  static const char kDeviceInfo[];

  // database_dir: a folder that holds a copy of the media database (the
  // working folder handed to Init), or "" to read it from the device.
  // read_picture_dates false: see PictureScanner.
  IosReader(FileAccess& files, const std::string& database_dir, bool read_picture_dates = true)
      : files_(files), database_dir_(database_dir), read_picture_dates_(read_picture_dates) {}

  void Read(MediaCatalog& catalog);

  // Copies the media database with its -wal, -shm and -journal files into
  // folder; false when the device has no media database.
  static bool CopyDatabase(FileAccess& files, const std::string& folder);

 private:
  void ReadFacts(MediaCatalog& catalog);
  void ReadMediaLibrary(MediaCatalog& catalog);
  void ReadRingtones(MediaCatalog& catalog);
  void ReadBooks(MediaCatalog& catalog);
  void ReadVoiceMemos(MediaCatalog& catalog);
  // Opens a database of the device, copying it (with what a writer left
  // beside it) into temp when it cannot be read in place.
  bool OpenDeviceDatabase(const std::string& path, SqliteDatabase& db, TempFolder& temp);

  FileAccess& files_;
  std::string database_dir_;
  bool read_picture_dates_;
};

}  // namespace korv

#endif
