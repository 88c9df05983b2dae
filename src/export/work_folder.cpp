#include "export/work_folder.h"

#include <cerrno>

#include "export/partial_files.h"

WorkFolder::WorkFolder(const std::string& folder) : folder_(folder) {
  for (int number = 0;; ++number) {
    // Hidden; an exported file that happens to want this name is numbered
    // like for any taken name.
    const std::string path =
        folder + "/.tabferro-part" + (number > 0 ? "(" + std::to_string(number) + ")" : "");
    if (PartialFiles::CreateFolder(path)) {
      path_ = path;
      return;
    }
    if (errno != EEXIST || number == 9999) {
      error_ = errno;
      return;
    }
  }
}

WorkFolder::~WorkFolder() {
  if (!path_.empty()) PartialFiles::Discard(path_);
}
