// libgpod reads SysInfo, SysInfoExtended and the artwork databases by
// itself, and cannot take every damaged one (a SysInfoExtended nested deep
// enough overflows its parser's stack, a FIFO blocks it, some damaged
// artwork databases stop the process): it is shown a private folder of
// checked copies instead of the iPod.
#ifndef KORV_DEVICE_IPOD_CHECKED_FOLDER_H
#define KORV_DEVICE_IPOD_CHECKED_FOLDER_H

#include <plist/plist.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace korv {

class FileAccess;

class IpodCheckedFolder {
 public:
  explicit IpodCheckedFolder(FileAccess& files) : files_(files) {}

  bool Create() { return folder_.Create(); }
  // The folder to give libgpod as the iPod's mount point.
  const std::string& path() const { return folder_.path(); }

  // Copies SysInfo and SysInfoExtended (as XML, once read as a property
  // list); what could not be copied goes to problems. Returns the
  // SysInfoExtended tree, null when there is none; the caller frees it.
  plist_t CopySysInfo(std::vector<std::string>* problems);
  // Writes data as the file relative, making its folders.
  bool Write(const std::string& relative, const std::string& data);
  // Makes relative a link to the iPod's own file: for files libgpod reads
  // only in pieces it asks for by offset (the artwork's .ithmb files) or
  // parses without trouble (the iTunesDB).
  bool Link(const std::string& relative);

 private:
  FileAccess& files_;
  TempFolder folder_;
};

}  // namespace korv

#endif
