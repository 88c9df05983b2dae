#include "export/work_folder.h"

#include <cerrno>

#include "export/export_namer.h"
#include "export/partial_files.h"

WorkFolder::WorkFolder(const std::string& folder, const std::string& file_name) {
  for (int number = 0;; ++number) {
    const std::string path = folder + "/" + ExportNamer::WorkFolderName(file_name, number);
    if (PartialFiles::CreateFolder(path)) {
      path_ = path;
      return;
    }
    if (errno != EEXIST || number == 99999) {
      error_ = errno;
      return;
    }
  }
}

WorkFolder::~WorkFolder() {
  if (!path_.empty()) PartialFiles::Discard(path_);
}
