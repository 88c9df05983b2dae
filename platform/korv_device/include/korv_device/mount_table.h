// The file systems mounted on this computer, from /proc/self/mountinfo: the
// type of the one a folder is on (an ifuse mount is "fuse.ifuse").
#ifndef KORV_DEVICE_MOUNT_TABLE_H
#define KORV_DEVICE_MOUNT_TABLE_H

#include <string>
#include <vector>

namespace korv {

class MountTable {
 public:
  // This process's mounts; empty when they cannot be read.
  void Load();
  // Mounts in the format of /proc/self/mountinfo; lines it cannot read are
  // skipped.
  void Parse(const std::string& mountinfo);
  // The type of the file system that holds the folder (a path without
  // links), or "" when no mount does.
  std::string FileSystemOf(const std::string& folder) const;

 private:
  struct Mount {
    std::string point;
    std::string type;
  };
  std::vector<Mount> mounts_;
};

}  // namespace korv

#endif
