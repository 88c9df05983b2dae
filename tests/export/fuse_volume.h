// A FAT32 or exFAT file system mounted through FUSE, as Linux mounts USB
// sticks and SD cards where the kernel has no driver for them: no
// RENAME_NOREPLACE, no hard links, times set only with both of them given,
// and names of their own rules. Made and mounted in a child process with a
// mount namespace of its own, so that nothing of it outlives the test.
// Beside them, the kernel's tmpfs plays a full disk (1 MiB) and a read-only
// one.
#ifndef TABFERRO_TESTS_EXPORT_FUSE_VOLUME_H
#define TABFERRO_TESTS_EXPORT_FUSE_VOLUME_H

#include <functional>
#include <string>

class FuseVolume {
 public:
  enum class Kind { kFat32, kExfat, kOneMegabyteTmpfs, kReadOnlyTmpfs };
  static const char* Name(Kind kind);

  // Runs body in a child process with a new, empty volume of kind mounted
  // at a folder (its argument) below work_folder. body answers what went
  // wrong ("" for nothing), which Run returns; when no volume could be made
  // (no root, no tools), Run returns "" and sets *missing to why.
  static std::string Run(Kind kind, const std::string& work_folder,
                         const std::function<std::string(const std::string& mount_point)>& body,
                         std::string* missing);
};

#endif
