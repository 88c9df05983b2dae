// Local copies of device files for the preview and the system's player:
// each file is read from the device once, into a private folder of the
// system's temporary folder, and the copies are kept until the program
// ends, when the folder is removed.
#ifndef TABFERRO_WINDOW_PREVIEW_FILES_H
#define TABFERRO_WINDOW_PREVIEW_FILES_H

#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <map>
#include <string>

class PreviewFiles {
 public:
  // The copy of the current device's file at path (size bytes), made now
  // if there is none; empty when it cannot be read, with the reason in
  // error.
  static wxString LocalCopy(const std::string& path, uint64_t size, wxString* error);
  // A video's first frame, upright, read straight from the current
  // device's file: only the part of it the frame needs, not a copy of it.
  static wxImage VideoFrame(const std::string& path, uint64_t size);
  // Removes every copy and their folder.
  static void RemoveAll();

 private:
  static wxString Folder();
  // The copy's name: the device file's own name when it is a plain one,
  // else a number with its extension; never a path.
  static wxString CopyName(const std::string& path, size_t number);

  static wxString folder_;
  // device identifier + "\n" + path -> local copy
  static std::map<std::string, wxString> copies_;
};

#endif
