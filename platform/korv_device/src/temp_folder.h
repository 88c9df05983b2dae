// A private folder under the system's temporary folder, removed with its
// files when it goes out of scope.
#ifndef KORV_DEVICE_TEMP_FOLDER_H
#define KORV_DEVICE_TEMP_FOLDER_H

#include <string>

namespace korv {

class TempFolder {
 public:
  TempFolder() {}
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Create();
  const std::string& path() const { return path_; }

  // Removes a local folder with everything in it (symbolic links are
  // removed, never followed).
  static void RemoveTree(const std::string& path);

 private:
  std::string path_;
};

}  // namespace korv

#endif
