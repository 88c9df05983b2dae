// A hidden folder in a destination folder (".tabferro-part") that holds
// everything an export writes there until each file is complete: a copy in
// progress, a book's folder, a packed book. Files leave it by a rename to
// their final name. Registered with PartialFiles while it exists; removed
// with its contents when the object goes.
#ifndef TABFERRO_EXPORT_WORK_FOLDER_H
#define TABFERRO_EXPORT_WORK_FOLDER_H

#include <string>

class WorkFolder {
 public:
  // In folder; numbered if taken (another export into the same folder).
  explicit WorkFolder(const std::string& folder);
  ~WorkFolder();
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  // 0 when the folder was made, else the errno of the failure.
  int error() const { return error_; }
  // The destination folder it is in.
  const std::string& folder() const { return folder_; }
  // path + "/" + name
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string folder_;
  std::string path_;
  int error_ = 0;
};

#endif
