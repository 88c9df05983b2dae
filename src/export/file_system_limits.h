// What the file system of an export folder allows beyond what every Linux
// file system does: FAT and exFAT sticks and cards refuse some names, keep
// file times to two seconds, and FAT32 takes no file of 4 GiB or more.
// Known from statfs, and for FUSE mounts (where the kernel has no driver
// for them) from the mount table's type name.
#ifndef TABFERRO_EXPORT_FILE_SYSTEM_LIMITS_H
#define TABFERRO_EXPORT_FILE_SYSTEM_LIMITS_H

#include <cstdint>
#include <string>

struct FileSystemLimits {
  // For messages: "FAT32", "exFAT"; "" for any other.
  std::string name;
  // Names follow the DOS rules as well: no dot or space at their end (the
  // disk drops them, or other systems cannot open the file) and no device
  // name such as "CON" or "LPT1". Their length needs no rule of its own:
  // these disks take 255 UTF-16 units, never fewer than the 255 bytes of
  // UTF-8 every name is cut to.
  bool dos_names = false;
  // The largest file it takes.
  uint64_t max_file_bytes = UINT64_MAX;
  // FAT keeps file times in local time, as the computer's time zone was
  // when they were written.
  bool local_times = false;

  // Whether a file's modification time as the disk gives it back, kept, is
  // the time wanted that was set: on disks that keep two seconds (FAT,
  // exFAT, and maybe one not known) within a second, on FAT also moved by
  // whole quarter hours up to a day (a change of time zone or summer time
  // since it was written).
  bool SameTime(int64_t kept, int64_t wanted) const;

  // The limits of the file system that holds path (which exists); the
  // ordinary ones when it cannot be told.
  static FileSystemLimits Of(const std::string& path);
  // The limits for a statfs f_type and, for FUSE, the mount table's type
  // ("fuse.fusefat"; exfat-fuse and ntfs-3g both show as "fuseblk").
  static FileSystemLimits ForType(int64_t statfs_type, const std::string& mount_type);
};

#endif
