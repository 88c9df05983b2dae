// A hidden folder beside an exported file that holds everything written for
// it until the file is complete (".Title.mp3.tabferro-part"). Registered
// with PartialFiles while it exists; removed with its contents when the
// object goes.
#ifndef TABFERRO_EXPORT_WORK_FOLDER_H
#define TABFERRO_EXPORT_WORK_FOLDER_H

#include <string>

class WorkFolder {
 public:
  // In folder, for the file to be named file_name; numbered if taken.
  WorkFolder(const std::string& folder, const std::string& file_name);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // 0 when the folder was made, else the errno of the failure.
  int error() const { return error_; }
  // path() + "/" + name
  std::string Sub(const char* name) const { return path_ + "/" + name; }

 private:
  std::string path_;
  int error_ = 0;
};

#endif
