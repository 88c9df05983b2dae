// Folder operations on this computer's file system that an export needs.
// Results are errno values (0 for success) so that the reason of a failure
// reaches the user.
#ifndef TABFERRO_EXPORT_LOCAL_FILES_H
#define TABFERRO_EXPORT_LOCAL_FILES_H

#include <string>
#include <vector>

class LocalFiles {
 public:
  // Creates path and its missing parents; an existing folder (or a link to
  // one) is fine. made, when given, gets the folders created, parents first.
  static int MakeFolders(const std::string& path, std::vector<std::string>* made = nullptr);
  // Creates the last level of path only.
  static int MakeFolder(const std::string& path);
  // Removes path with everything in it, never following symbolic links.
  // Tries again while something is still being written into it.
  static bool RemoveTree(const std::string& path);
  // The same for the entry name of the folder open as folder_fd.
  static bool RemoveTreeAt(int folder_fd, const std::string& name);
};

#endif
