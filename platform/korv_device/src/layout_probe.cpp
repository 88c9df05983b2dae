#include "layout_probe.h"

#include "file_access.h"
#include "folder_file_access.h"

namespace korv {

Layout LayoutProbe::Detect(FileAccess& files) {
  if (files.IsDir("iPod_Control")) return Layout::kIpod;
  if (files.IsDir("iTunes_Control")) return Layout::kIos;
  // A camera's memory card has DCIM too; PhotoData is the device's own.
  if (files.IsDir("DCIM") && files.IsDir("PhotoData")) return Layout::kIos;
  return Layout::kNone;
}

Layout LayoutProbe::DetectFolder(const std::string& folder) {
  FolderFileAccess files(folder);
  return files.ok() ? Detect(files) : Layout::kNone;
}

}  // namespace korv
