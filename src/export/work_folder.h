// A hidden folder in a destination folder (".tabferro-part") that holds
// everything an export writes there until each file is complete: a copy in
// progress, a book's folder, a packed book. Files leave it by a rename to
// their final name. Registered with PartialFiles while it exists; removed
// with its contents when the object goes.
//
// A run that was killed or lost its power leaves its work folder behind;
// the next one into the same destination folder removes it. Each work
// folder holds a lock on a file inside it for as long as its export runs,
// and a lock on the destination folder itself is held while work folders
// there are looked at and made, so a second export running at the same
// time (in this process or another) never loses its own.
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

  // Whether name is one a work folder takes: ".tabferro-part" and its
  // numbered forms ".tabferro-part(n)".
  static bool IsWorkFolderName(const std::string& name);

  // 0 when the folder was made, else the errno of the failure.
  int error() const { return error_; }
  // The destination folder it is in.
  const std::string& folder() const { return folder_; }
  const std::string& path() const { return path_; }
  // path + "/" + name
  std::string Sub(const std::string& name) const { return path_ + "/" + name; }
  // Whether it is still there (someone may remove it while an export runs).
  bool StillThere() const;

 private:
  // Removes the work folders in the destination folder (open as folder_fd)
  // whose export no longer runs.
  static void RemoveLeftovers(int folder_fd);

  std::string folder_;
  std::string path_;
  int lock_fd_ = -1;
  int error_ = 0;
};

#endif
