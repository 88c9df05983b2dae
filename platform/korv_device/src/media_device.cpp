#include "media_device.h"

#include <errno.h>
#include <fcntl.h>
#include <korv_device/plist_keys.h>
#include <korv_device/plist_owner.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "book_unpacker.h"
#include "device_path.h"
#include "file_access.h"
#include "ios_reader.h"
#include "ipod_artwork.h"
#include "ipod_reader.h"
#include "layout_probe.h"
#include "media_catalog.h"
#include "media_item.h"
#include "parallel_for.h"
#include "picture_time.h"
#include "temp_folder.h"
#include "utf8_text.h"

namespace korv {

namespace {

// Deeper than any book or photo folder; stops a loop of folder links.
constexpr int kMaxTreeDepth = 32;

void SetString(plist_t dict, const char* key, const std::string& value) {
  plist_dict_set_item(dict, key, plist_new_string(Utf8Text::Valid(value).c_str()));
}

// A failed copy: false, with why in *error when the caller asked.
bool Failed(int* error, int cause) {
  if (error) *error = cause;
  return false;
}

}  // namespace

MediaDevice::MediaDevice(std::unique_ptr<FileAccess> files, const std::string& problem)
    : files_(std::move(files)), problem_(problem) {}

MediaDevice::~MediaDevice() {}

void MediaDevice::set_open_problem(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  open_problem_ = text;
}

void MediaDevice::ReadLists() {
  std::lock_guard<std::mutex> lock(mutex_);
  Load();
}

void MediaDevice::Load() {
  if (catalog_) return;
  catalog_.reset(new MediaCatalog);
  if (!problem_.empty()) catalog_->AddProblem(problem_);
  if (files_) {
    layout_ = LayoutProbe::Detect(*files_);
    switch (layout_) {
      case Layout::kIos:
        IosReader(*files_, database_dir_, !picture_dates_later_).Read(*catalog_);
        break;
      case Layout::kIpod:
        IpodReader(*files_).Read(*catalog_);
        break;
      case Layout::kNone:
        catalog_->AddProblem(files_->Describe() + " holds neither the iOS nor the iPod layout");
        break;
    }
  }
}

plist_t MediaDevice::List(Category category) {
  if (!ready_) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  Load();
  // A list asked for again is read from the device again.
  if (catalog_->HandedOver(category)) {
    catalog_.reset();
    Load();
  }
  return catalog_->HandOverList(category);
}

bool MediaDevice::ReadPictureDates(KorvPictureDateCallback callback, void* user) {
  if (!ready_ || !files_) return true;
  std::vector<UndatedPicture> undated;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Load();
    undated = catalog_->undated;
  }
  // Two connections stay free for what the user asks for meanwhile: the
  // thumbnails of the pictures on screen.
  const unsigned parallelism = files_->Parallelism();
  const unsigned threads = parallelism > 2 ? parallelism - 2 : 1;
  std::mutex answering;
  std::atomic<bool> stopped{false};
  ParallelFor(undated.size(), threads, [&](size_t i) {
    if (stopped) return;
    const UndatedPicture& picture = undated[i];
    const PictureTime time = PictureTime::Read(*files_, picture.path, picture.size, picture.mtime);
    const PlistOwner item(
        MediaItem::Picture(picture.path, time.time, picture.size, time.duration_ms)
            .ToPlist(picture.category));
    {
      std::lock_guard<std::mutex> lock(answering);
      if (!stopped && callback(item.get(), user) != 0) stopped = true;
    }
  });
  return !stopped;
}

plist_t MediaDevice::GetInfo() {
  DeviceFacts facts;
  uint64_t audio = 0, video = 0, photos = 0;
  if (ready_) {
    std::lock_guard<std::mutex> lock(mutex_);
    Load();
    facts = catalog_->facts;
    for (Category c : {kMusic, kPodcast, kAudiobook, kRingtone, kVoiceMemo})
      audio += catalog_->bytes(c);
    for (Category c : {kMovie, kTVShow}) video += catalog_->bytes(c);
    for (Category c : {kCameraRoll, kPhoto}) photos += catalog_->bytes(c);
  }
  if (!own_facts_.name.empty()) facts.name = own_facts_.name;
  if (!own_facts_.type.empty()) facts.type = own_facts_.type;
  if (!own_facts_.version.empty()) facts.version = own_facts_.version;
  if (!own_facts_.serial.empty()) facts.serial = own_facts_.serial;
  if (own_facts_.capacity != 0) {
    facts.capacity = own_facts_.capacity;
    facts.available = own_facts_.available;
  }
  uint64_t total = facts.capacity, available = facts.available;
  if (total == 0 && ready_ && files_) files_->SpaceInfo(&total, &available);
  if (facts.name.empty() && files_) {
    // The folder's name: a mount point is named after the volume.
    std::string folder = files_->Describe();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    facts.name = DevicePath::BaseName(folder);
  }
  if (facts.type.empty()) facts.type = "iPhone";

  plist_t info = plist_new_dict();
  if (!facts.name.empty()) SetString(info, key::kDeviceName, facts.name);
  SetString(info, key::kDeviceType, facts.type);
  plist_dict_set_item(info, key::kCapacity, plist_new_uint(total));
  SetString(info, key::kVersion, facts.version);
  SetString(info, key::kSerialNumber, facts.serial);
  uint64_t used = total > available ? total - available : 0;
  uint64_t media = audio + video + photos;
  plist_dict_set_item(info, key::kAudio, plist_new_uint(audio));
  plist_dict_set_item(info, key::kVideo, plist_new_uint(video));
  plist_dict_set_item(info, key::kPhotos, plist_new_uint(photos));
  plist_dict_set_item(info, key::kOthers, plist_new_uint(used > media ? used - media : 0));
  plist_dict_set_item(info, key::kAvailable, plist_new_uint(available));
  return info;
}

plist_t MediaDevice::GetProblems() {
  plist_t problems = plist_new_array();
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ready_) {
    std::string text = "the device is not open";
    if (!open_problem_.empty()) text += ": " + open_problem_;
    plist_array_append_item(problems, plist_new_string(Utf8Text::Valid(text).c_str()));
    return problems;
  }
  Load();
  std::vector<std::string> texts = catalog_->problems();
  if (files_)
    for (const std::string& text : files_->Problems()) texts.push_back(text);
  for (const std::string& text : texts)
    plist_array_append_item(problems, plist_new_string(Utf8Text::Valid(text).c_str()));
  return problems;
}

bool MediaDevice::ExportFile(const char* src, const char* dst, KorvProgressCallback callback,
                             void* user, KorvDataCallback data, int* error) {
  if (!src || !dst) return Failed(error, EINVAL);
  if (!ready_ || !files_) return Failed(error, ENODEV);
  // The transports leave the cause of a failed copy in errno.
  errno = 0;
  if (files_->CopyToLocal(Utf8Text::UnescapePath(src), dst, callback, user, data)) return true;
  return Failed(error, errno != 0 ? errno : EIO);
}

unsigned MediaDevice::ExportParallelism() {
  return ready_ && files_ ? std::max(files_->Parallelism(), 1u) : 1;
}

bool MediaDevice::GetFileInfo(const char* src, uint64_t* size, int64_t* mtime) {
  FileInfo info;
  if (!ready_ || !files_ || !src || !files_->Stat(Utf8Text::UnescapePath(src), &info) ||
      info.is_dir)
    return false;
  *size = info.size;
  *mtime = info.mtime;
  return true;
}

int64_t MediaDevice::ReadFileRange(const char* src, uint64_t offset, void* buffer,
                                   uint64_t length) {
  if (!ready_ || !files_ || !src || (!buffer && length > 0)) return -1;
  std::string data;
  if (!files_->ReadRange(Utf8Text::UnescapePath(src), offset, length, &data)) return -1;
  memcpy(buffer, data.data(), data.size());
  return static_cast<int64_t>(data.size());
}

bool MediaDevice::ReadArtwork(const char* src, std::string* jpeg) {
  if (!ready_ || !files_ || !src || !jpeg) return false;
  IpodArtwork* artwork = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Load();
    if (layout_ == Layout::kIpod && !artwork_) artwork_.reset(new IpodArtwork(*files_));
    artwork = artwork_.get();
  }
  // Its own lock: a picture being made holds up no list.
  return artwork && artwork->Read(Utf8Text::UnescapePath(src), jpeg);
}

bool MediaDevice::CopyTree(const std::string& src, const std::string& relative,
                           const std::string& dst, int depth, int64_t* newest,
                           std::string* unreadable) {
  if (depth > kMaxTreeDepth) return false;
  std::vector<FolderEntry> entries;
  std::vector<std::string> left_out;
  if (!files_->ListFolder(src, &entries, &left_out)) return false;
  // A copy without it would pass for whole.
  if (!left_out.empty()) {
    *unreadable = DevicePath::Join(relative, left_out.front());
    errno = EINVAL;
    return false;
  }
  for (const FolderEntry& entry : entries) {
    std::string from = DevicePath::Join(src, entry.name);
    std::string to = dst + "/" + entry.name;
    if (entry.info.is_dir && entry.info.is_link) {
      continue;  // may lead back up: two links to "." would copy 2^32 times
    } else if (entry.info.is_dir) {
      if (mkdir(to.c_str(), 0755) != 0 || !CopyTree(from, DevicePath::Join(relative, entry.name),
                                                    to, depth + 1, newest, unreadable))
        return false;
    } else if (!files_->CopyToLocal(from, to, nullptr, nullptr)) {
      return false;
    } else if (entry.info.mtime > *newest) {
      *newest = entry.info.mtime;
    }
  }
  return true;
}

bool MediaDevice::UnpackBook(const std::string& src, const std::string& dst) {
  std::string local = files_->LocalPath(src);
  if (!local.empty()) return BookUnpacker::Unpack(local, dst);
  TempFolder temp;
  if (!temp.Create() || !files_->CopyToLocal(src, temp.path() + "/book.epub", nullptr, nullptr))
    return false;
  return BookUnpacker::Unpack(temp.path() + "/book.epub", dst);
}

bool MediaDevice::ExportDirectory(const char* src, const char* dst, std::string* unreadable,
                                  int* error) {
  if (!src || !dst || !*dst) return Failed(error, EINVAL);
  if (!ready_ || !files_) return Failed(error, ENODEV);
  std::string source;
  FileInfo info;
  errno = 0;
  if (!DevicePath::Normalize(Utf8Text::UnescapePath(src), &source) || source.empty() ||
      !files_->Stat(source, &info))
    return Failed(error, errno != 0 ? errno : ENOENT);
  if (!info.is_dir && DevicePath::Extension(source) != "epub") return Failed(error, EINVAL);
  // Built under a temporary name and renamed at the end: a copy that fails
  // halfway leaves no folder behind, so nothing half-copied gets packed.
  std::string target = dst;
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  std::string stage = target + ".korv-XXXXXX";
  if (!mkdtemp(&stage[0])) return Failed(error, errno);
  int64_t newest = 0;
  std::string left_out;
  bool ok =
      info.is_dir ? CopyTree(source, "", stage, 0, &newest, &left_out) : UnpackBook(source, stage);
  if (unreadable) *unreadable = Utf8Text::EscapePath(left_out);
  if (!info.is_dir) newest = info.mtime;
  if (ok) {
    chmod(stage.c_str(), 0755);
    ok = rename(stage.c_str(), target.c_str()) == 0;
  }
  // The book's own time: when its files last changed, not when it was
  // copied (both times: FUSE file systems ignore one alone).
  if (ok && newest > 0) {
    const struct timespec when = {static_cast<time_t>(newest), 0};
    const struct timespec times[2] = {when, when};
    utimensat(AT_FDCWD, target.c_str(), times, 0);
  }
  if (ok) return true;
  // Why, before the clean-up changes errno (a device pulled out, say).
  const int cause = errno != 0 ? errno : EIO;
  TempFolder::RemoveTree(stage);
  return Failed(error, cause);
}

}  // namespace korv
