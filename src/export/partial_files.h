// The work folders an export is writing into and has not finished with.
// Every temporary file of an export (a copy in progress, a book's folder, a
// packed book) lives in one of them. Quitting the program discards them, so
// that no half-written file is left behind. Paths are UTF-8.
#ifndef TABFERRO_EXPORT_PARTIAL_FILES_H
#define TABFERRO_EXPORT_PARTIAL_FILES_H

#include <string>

class PartialFiles {
 public:
  // Creates the folder path (it must not exist yet) and registers it.
  // false with errno set: EEXIST when the name is taken, ECANCELED once
  // DiscardAll has run.
  static bool CreateFolder(const std::string& path);
  // Removes a registered folder with everything in it and forgets it.
  static void Discard(const std::string& path);
  // Gives a finished temporary file its final name, never replacing an
  // existing file or folder. false with errno set: EEXIST when final_path
  // is taken (try the next name), ECANCELED once DiscardAll has run.
  static bool Commit(const std::string& temporary, const std::string& final_path);
  // Removes every registered folder and refuses all further folders and
  // commits; called just before the process ends.
  static void DiscardAll();
};

#endif
