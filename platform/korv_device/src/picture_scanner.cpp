#include "picture_scanner.h"

#include <vector>

#include "device_path.h"
#include "file_access.h"
#include "media_catalog.h"
#include "media_item.h"
#include "picture_time.h"

namespace korv {

namespace {

// Deep enough for DCIM/100APPLE and Photos/Full Resolution/2024/05/01.
constexpr int kMaxDepth = 6;

const char* const kPictureExtensions[] = {"jpg", "jpeg", "png", "heic", "heif", "gif", "tif",
                                          "tiff", "dng", "bmp", "mov", "mp4", "m4v"};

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
  for (const FolderEntry& entry : entries) {
    if (entry.name.empty() || entry.name[0] == '.') continue;
    std::string path = DevicePath::Join(folder, entry.name);
    if (entry.info.is_dir) {
      if (depth + 1 < kMaxDepth && entry.name != "Thumbs") ScanFolder(path, category, depth + 1);
    } else if (IsPicture(entry.name)) {
      catalog_.Add(category, MediaItem::Picture(path, PictureTime::Read(files_, path, entry.info.mtime),
                                                entry.info.size));
    }
  }
}

}  // namespace korv
