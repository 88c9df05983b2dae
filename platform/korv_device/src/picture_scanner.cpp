#include "picture_scanner.h"

#include <vector>

#include "device_path.h"
#include "file_access.h"
#include "media_catalog.h"
#include "media_item.h"
#include "parallel_for.h"
#include "picture_time.h"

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
  // Each time is a read of the picture's start: over USB a round trip.
  std::vector<std::string> times(pictures.size());
  ParallelFor(pictures.size(), files_.Parallelism(), [&](size_t i) {
    times[i] = PictureTime::Read(files_, DevicePath::Join(folder, pictures[i]->name),
                                 pictures[i]->info.mtime);
  });
  for (size_t i = 0; i < pictures.size(); ++i)
    catalog_.Add(category, MediaItem::Picture(DevicePath::Join(folder, pictures[i]->name), times[i],
                                              pictures[i]->info.size));
}

}  // namespace korv
