// A device whose media the library reads through a FileAccess: a device
// folder, or a device on USB once Init has opened it. The lists are read
// once, on the first question (or by Init), and handed out as copies, so any
// thread may ask.
#ifndef KORV_DEVICE_MEDIA_DEVICE_H
#define KORV_DEVICE_MEDIA_DEVICE_H

#include <korv_device/korv_device.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "category.h"
#include "layout_probe.h"
#include "media_catalog.h"

namespace korv {

class FileAccess;
class IpodArtwork;

class MediaDevice : public PodDevice {
 public:
  // files may be null (a device with nothing to read); problem says why.
  MediaDevice(std::unique_ptr<FileAccess> files, const std::string& problem);
  ~MediaDevice() override;

  // A device folder needs no opening.
  InitResult Init(const char*) override { return kInitReady; }
  void LeavePictureDatesForLater() override { picture_dates_later_ = true; }
  bool ReadPictureDates(KorvPictureDateCallback callback, void* user) override;
  bool AwaitingTrust() const override { return false; }
  bool TrustDenied() const override { return false; }
  plist_t GetInfo() override;
  plist_t GetMusicList(unsigned, unsigned) override { return List(kMusic); }
  plist_t GetMovieList(unsigned, unsigned) override { return List(kMovie); }
  plist_t GetTVShowList(unsigned, unsigned) override { return List(kTVShow); }
  plist_t GetPodcastList(unsigned, unsigned) override { return List(kPodcast); }
  plist_t GetAudiobookList(unsigned, unsigned) override { return List(kAudiobook); }
  plist_t GetBookList(unsigned, unsigned) override { return List(kBook); }
  plist_t GetRingtoneList(unsigned, unsigned) override { return List(kRingtone); }
  plist_t GetPlaylistList(unsigned, unsigned) override { return List(kPlaylist); }
  plist_t GetVoiceMemoList(unsigned, unsigned) override { return List(kVoiceMemo); }
  plist_t GetCameraRollList(unsigned, unsigned) override { return List(kCameraRoll); }
  plist_t GetPhotoList(unsigned, unsigned) override { return List(kPhoto); }
  bool ExportFile(const char* src, const char* dst, KorvProgressCallback callback, void* user,
                  KorvDataCallback data = nullptr, int* error = nullptr) override;
  unsigned ExportParallelism() override;
  bool GetFileInfo(const char* src, uint64_t* size, int64_t* mtime) override;
  int64_t ReadFileRange(const char* src, uint64_t offset, void* buffer, uint64_t length) override;
  bool ExportDirectory(const char* src, const char* dst, std::string* unreadable = nullptr,
                       int* error = nullptr) override;
  bool ReadArtwork(const char* src, std::string* jpeg) override;
  plist_t GetProblems() override;

 protected:
  // Until a device is open there is nothing to read.
  void set_ready(bool ready) { ready_ = ready; }
  // Init's transport, for a device that has none until it is open; before
  // set_ready(true).
  void set_files(std::unique_ptr<FileAccess> files) { files_ = std::move(files); }
  // Where Init put a copy of the media database.
  void set_database_dir(const std::string& dir) { database_dir_ = dir; }
  // Why the device is not open, for GetProblems.
  void set_open_problem(const std::string& text);
  // Reads the lists now (Init of a device on USB: a connection lost while
  // reading is then Init's failure, which the user sees).
  void ReadLists();
  FileAccess* files() { return files_.get(); }
  // What the device says of itself (lockdownd) or the configuration says:
  // each field that is set is shown instead of what the files say.
  DeviceFacts own_facts_;

 private:
  plist_t List(Category category);
  // Reads everything once; mutex_ held.
  void Load();
  // newest: raised to the newest modification time of the files copied;
  // unreadable: the path below the top folder of an entry that is no file
  // or folder of the device. relative: src below the top folder.
  bool CopyTree(const std::string& src, const std::string& relative, const std::string& dst,
                int depth, int64_t* newest, std::string* unreadable);
  bool UnpackBook(const std::string& src, const std::string& dst);

  std::unique_ptr<FileAccess> files_;
  std::string problem_;
  std::string open_problem_;
  std::atomic<bool> ready_{true};
  std::atomic<bool> picture_dates_later_{false};
  std::string database_dir_;
  std::mutex mutex_;
  std::unique_ptr<MediaCatalog> catalog_;
  Layout layout_ = Layout::kNone;
  // An iPod's album pictures, read on the first question.
  std::unique_ptr<IpodArtwork> artwork_;
};

}  // namespace korv

#endif
