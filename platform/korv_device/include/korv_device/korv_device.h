// The device library: lists the attached Apple devices, opens one, and
// answers with libplist trees describing its media. Callers own every tree
// it returns and free it with plist_free.
#ifndef KORV_DEVICE_KORV_DEVICE_H
#define KORV_DEVICE_KORV_DEVICE_H

#include <plist/plist.h>
#include <stdint.h>

#include <string>

extern "C" {
// Called during ExportFile on the copying thread. state 0: in progress,
// 1: finished. Return 0 to go on, -1 to stop the copy.
typedef int (*KorvProgressCallback)(uint64_t total, uint64_t done, uint8_t state, void* user);
// Called during ExportFile with each piece of the file as it came from the
// device, before it is written: a caller can hash a copy without reading the
// device twice.
typedef void (*KorvDataCallback)(const void* data, uint64_t size, void* user);
// Called during ReadPictureDates with one picture's dated item, a dictionary
// of the same keys as the camera roll's and the photos' items (the library
// frees it after the call). Return 0 to go on, -1 to stop.
typedef int (*KorvPictureDateCallback)(plist_t item, void* user);
}

namespace korv {

// Results of PodDevice::Init. Any other value counts as kInitFailed (a
// simulated device of the configuration file may give one).
enum InitResult : int {
  kInitReady = 0,
  kInitFailed = 1,    // any other failure, including "Trust" not yet given
  kInitNoDevice = 3,  // the device went away
  kInitLocked = 4,    // locked with a passcode
};

// One opened device. The lists are read once and may be asked for from any
// thread; ExportFile may run on several threads at once (an export's
// copies beside a thumbnail copy).
class PodDevice {
 public:
  virtual ~PodDevice() {}

  // Opens the device. working_dir is a folder the library may fill with
  // its own files (a copy of the media database); it may be null for
  // device folders, which need no opening.
  virtual InitResult Init(const char* working_dir) = 0;
  // Before Init or the first list: the camera roll and the photos are then
  // listed without capture dates (each date is a read of the picture, over
  // USB a round trip), to be read by ReadPictureDates.
  virtual void LeavePictureDatesForLater() = 0;
  // Reads the capture dates the lists were given without, in list order,
  // several at once over USB, and calls back with each picture's dated item;
  // the calls come one at a time, from the library's threads. Returns false
  // when the callback stopped it. Without LeavePictureDatesForLater there
  // is nothing to read.
  virtual bool ReadPictureDates(KorvPictureDateCallback callback, void* user) = 0;
  // After Init answered kInitFailed: whether the device is waiting for the
  // user to trust this computer.
  virtual bool AwaitingTrust() const = 0;
  // After Init answered kInitFailed: whether the user refused to trust this
  // computer ("Don't Trust"); the device asks again when plugged in again.
  virtual bool TrustDenied() const = 0;

  // Device properties: DeviceName, Type, Catacity, Version, SerialNumber,
  // Audio, Video, Photos, Others, Available.
  virtual plist_t GetInfo() = 0;

  // Whole category lists; null when the device has no such category. The
  // two arguments are reserved and always 0.
  virtual plist_t GetMusicList(unsigned, unsigned) = 0;
  virtual plist_t GetMovieList(unsigned, unsigned) = 0;
  virtual plist_t GetTVShowList(unsigned, unsigned) = 0;
  virtual plist_t GetPodcastList(unsigned, unsigned) = 0;
  virtual plist_t GetAudiobookList(unsigned, unsigned) = 0;
  virtual plist_t GetBookList(unsigned, unsigned) = 0;
  virtual plist_t GetRingtoneList(unsigned, unsigned) = 0;
  virtual plist_t GetPlaylistList(unsigned, unsigned) = 0;
  virtual plist_t GetVoiceMemoList(unsigned, unsigned) = 0;
  virtual plist_t GetCameraRollList(unsigned, unsigned) = 0;
  virtual plist_t GetPhotoList(unsigned, unsigned) = 0;

  // Copies the device file src (a "path" of a list item) to the local file
  // dst, which must not exist yet (a file there is left alone and the copy
  // fails). Returns true when dst holds the whole file, with the device
  // file's modification time; on failure or when the callback stopped the
  // copy, dst is removed and false returned, and *error (when given) says
  // why as an errno value: ENOENT the file is not on the device, ENODEV the
  // device is gone, ETIMEDOUT it stopped answering, ENOSPC and the like
  // writing dst failed. Both callbacks get user.
  virtual bool ExportFile(const char* src, const char* dst, KorvProgressCallback callback,
                          void* user, KorvDataCallback data = nullptr, int* error = nullptr) = 0;
  // How many ExportFile calls are worth running at once, each on a thread
  // of its own: over USB, where each waits for round trips to the device,
  // as many as the device's connections; 1 where they would only share a
  // disk.
  virtual unsigned ExportParallelism() = 0;
  // Size and modification time (seconds since the epoch) of the device
  // file src; false when it is not there or not a file.
  virtual bool GetFileInfo(const char* src, uint64_t* size, int64_t* mtime) = 0;
  // Reads up to length bytes of the device file src from offset on into
  // buffer; fewer only at the file's end. Returns the number read, or -1.
  // A picture's thumbnail often sits in its first kilobytes: over USB this
  // spares the cable the rest of the file.
  virtual int64_t ReadFileRange(const char* src, uint64_t offset, void* buffer,
                                uint64_t length) = 0;
  // Copies the device folder src with everything in it to the local folder
  // dst (created). Returns false when anything could not be copied. Files
  // keep their modification times, and dst takes the newest of them (a
  // book kept packed on the device: the packed file's). An entry that is
  // neither a file nor a folder of the device (a FIFO, a link leading
  // nowhere or out of it) fails the copy too; unreadable, when given, is
  // then its path below src. *error, when given, says why a copy failed,
  // as for ExportFile.
  virtual bool ExportDirectory(const char* src, const char* dst, std::string* unreadable = nullptr,
                               int* error = nullptr) = 0;

  // The album picture the device's library keeps for the track whose file is
  // src (a "path" of a list item), as a JPEG file's bytes in *jpeg; false
  // when it keeps none. An iPod keeps them in its artwork database; an iOS
  // device's are not read. Safe on several threads at once.
  virtual bool ReadArtwork(const char* src, std::string* jpeg) = 0;

  // What the library could not read (an array of strings, possibly empty):
  // a database it could not open, a list of the wrong shape, ...
  virtual plist_t GetProblems() = 0;
};

class PodDeviceService {
 public:
  virtual ~PodDeviceService() {}
  // An array of dictionaries with the strings "type" and "value".
  virtual plist_t GetDeviceList() = 0;
  virtual PodDevice* CreateDevice(const char* value, const char* type) = 0;
  virtual void FreeDevice(PodDevice* device) = 0;
};

}  // namespace korv

extern "C" {
korv::PodDeviceService* CreatePodDeviceService(void);
void FreePodDeviceService(korv::PodDeviceService* service);
}

#endif  // KORV_DEVICE_KORV_DEVICE_H
