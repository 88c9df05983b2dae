#include "picture_scanner.h"

#include <unordered_map>
#include <vector>

#include "device_path.h"
#include "file_access.h"
#include "media_catalog.h"
#include "media_item.h"
#include "parallel_for.h"
#include "picture_time.h"
#include "utf8_text.h"

namespace korv {

namespace {

// Deep enough for DCIM/100APPLE and Photos/Full Resolution/2024/05/01.
constexpr int kMaxDepth = 6;

const char* const kPictureExtensions[] = {"jpg",  "jpeg", "png", "heic", "heif", "gif", "tif",
                                          "tiff", "dng",  "bmp", "mov",  "mp4",  "m4v"};

}  // namespace

bool PictureScanner::IsPicture(const std::string& name) {
  std::string ext = DevicePath::Extension(name);
  for (const char* known : kPictureExtensions)
    if (ext == known) return true;
  return false;
}

bool PictureScanner::Scan(const std::string& folder, Category category) {
  if (!files_.IsDir(folder)) return false;
  catalog_.Present(category);
  ScanFolder(folder, category, 0);
  return true;
}

void PictureScanner::ScanFolder(const std::string& folder, Category category, int depth) {
  std::vector<FolderEntry> entries;
  if (!files_.ListFolder(folder, &entries)) return;
  std::vector<const FolderEntry*> pictures;
  for (const FolderEntry& entry : entries) {
    if (entry.name.empty() || entry.name[0] == '.') continue;
    if (entry.info.is_dir) {
      // A link to a folder may lead back up: each picture is listed once.
      if (depth + 1 < kMaxDepth && entry.name != "Thumbs" && !entry.info.is_link)
        ScanFolder(DevicePath::Join(folder, entry.name), category, depth + 1);
    } else if (IsPicture(entry.name)) {
      pictures.push_back(&entry);
    }
  }
  // A Live Photo is a still and a video of the same name: one item, listed
  // where its picture is, that carries the video along.
  std::unordered_map<std::string, size_t> stills;
  for (size_t i = 0; i < pictures.size(); ++i)
    if (IsLiveStill(pictures[i]->name)) stills.emplace(DevicePath::Stem(pictures[i]->name), i);
  std::vector<const FolderEntry*> companions(pictures.size(), nullptr);
  std::vector<const FolderEntry*> listed;
  for (const FolderEntry* entry : pictures) {
    auto still = PictureTime::IsVideo(entry->name) ? stills.find(DevicePath::Stem(entry->name))
                                                   : stills.end();
    if (still != stills.end() && !companions[still->second])
      companions[still->second] = entry;
    else
      listed.push_back(entry);
  }
  // Each time is a read of the picture's start: over USB a round trip.
  std::vector<PictureTime> times(listed.size());
  if (read_dates_) {
    ParallelFor(listed.size(), files_.Parallelism(), [&](size_t i) {
      times[i] = PictureTime::Read(files_, DevicePath::Join(folder, listed[i]->name),
                                   listed[i]->info.size, listed[i]->info.mtime);
    });
  }
  for (size_t i = 0; i < listed.size(); ++i) {
    MediaItem item = MediaItem::Picture(DevicePath::Join(folder, listed[i]->name), times[i].time,
                                        listed[i]->info.size, times[i].duration_ms);
    auto still = stills.find(DevicePath::Stem(listed[i]->name));
    if (still != stills.end() && pictures[still->second] == listed[i] &&
        companions[still->second]) {
      item.companion =
          Utf8Text::EscapePath(DevicePath::Join(folder, companions[still->second]->name));
      item.companion_size = companions[still->second]->info.size;
    }
    catalog_.Add(category, std::move(item));
    if (!read_dates_) {
      catalog_.undated.push_back({category, DevicePath::Join(folder, listed[i]->name),
                                  listed[i]->info.size, listed[i]->info.mtime});
    }
  }
}

bool PictureScanner::IsLiveStill(const std::string& name) {
  const std::string ext = DevicePath::Extension(name);
  return ext == "heic" || ext == "heif" || ext == "jpg" || ext == "jpeg";
}

}  // namespace korv
