// The files and folders an export is writing and has not finished. Quitting
// the program discards them, so that no half-written file is left behind.
#ifndef TABFERRO_EXPORT_PARTIAL_FILES_H
#define TABFERRO_EXPORT_PARTIAL_FILES_H

#include <wx/string.h>

class PartialFiles {
 public:
  static void Add(const wxString& path);
  static void Remove(const wxString& path);
  // Gives the finished temporary file its final name, never replacing an
  // existing file (false then, and when the program is quitting).
  static bool Commit(const wxString& temporary, const wxString& final_path);
  // Removes every registered file and folder and refuses all further
  // commits; called just before the process ends.
  static void DiscardAll();
};

#endif
