// One opened device of the device library.
#ifndef TABFERRO_MEDIA_DEVICE_H
#define TABFERRO_MEDIA_DEVICE_H

#include <korv_device/korv_device.h>

class Device {
 public:
  explicit Device(korv::PodDevice* handle) : handle_(handle) {}
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  korv::InitResult Init(const char* dir) { return handle_->Init(dir); }
  void LeavePictureDatesForLater() { handle_->LeavePictureDatesForLater(); }
  bool ReadPictureDates(KorvPictureDateCallback callback, void* user) {
    return handle_->ReadPictureDates(callback, user);
  }
  bool AwaitingTrust() const { return handle_->AwaitingTrust(); }
  bool TrustDenied() const { return handle_->TrustDenied(); }
  plist_t GetInfo() { return handle_->GetInfo(); }
  plist_t GetMusicList(unsigned a, unsigned b) { return handle_->GetMusicList(a, b); }
  plist_t GetMovieList(unsigned a, unsigned b) { return handle_->GetMovieList(a, b); }
  plist_t GetTVShowList(unsigned a, unsigned b) { return handle_->GetTVShowList(a, b); }
  plist_t GetPodcastList(unsigned a, unsigned b) { return handle_->GetPodcastList(a, b); }
  plist_t GetAudiobookList(unsigned a, unsigned b) { return handle_->GetAudiobookList(a, b); }
  plist_t GetBookList(unsigned a, unsigned b) { return handle_->GetBookList(a, b); }
  plist_t GetRingtoneList(unsigned a, unsigned b) { return handle_->GetRingtoneList(a, b); }
  plist_t GetPlaylistList(unsigned a, unsigned b) { return handle_->GetPlaylistList(a, b); }
  plist_t GetVoiceMemoList(unsigned a, unsigned b) { return handle_->GetVoiceMemoList(a, b); }
  plist_t GetCameraRollList(unsigned a, unsigned b) { return handle_->GetCameraRollList(a, b); }
  plist_t GetPhotoList(unsigned a, unsigned b) { return handle_->GetPhotoList(a, b); }
  bool ExportFile(const char* src, const char* dst, KorvProgressCallback callback,
                  void* user = nullptr, KorvDataCallback data = nullptr, int* error = nullptr) {
    return handle_->ExportFile(src, dst, callback, user, data, error);
  }
  unsigned ExportParallelism() { return handle_->ExportParallelism(); }
  bool GetFileInfo(const char* src, uint64_t* size, int64_t* mtime) {
    return handle_->GetFileInfo(src, size, mtime);
  }
  bool ReadArtwork(const char* src, std::string* jpeg) { return handle_->ReadArtwork(src, jpeg); }
  int64_t ReadFileRange(const char* src, uint64_t offset, void* buffer, uint64_t length) {
    return handle_->ReadFileRange(src, offset, buffer, length);
  }
  bool ExportDirectory(const char* src, const char* dst, std::string* unreadable = nullptr,
                       int* error = nullptr) {
    return handle_->ExportDirectory(src, dst, unreadable, error);
  }
  plist_t GetProblems() { return handle_->GetProblems(); }

  korv::PodDevice* handle() const { return handle_; }

 private:
  korv::PodDevice* handle_;
};

#endif
