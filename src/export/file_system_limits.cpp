#include "export/file_system_limits.h"

#include <korv_device/mount_table.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/vfs.h>

namespace {

// Not in every kernel's headers.
constexpr int64_t kExfatMagic = 0x2011BAB0;
constexpr int64_t kFuseMagic = 0x65735546;

FileSystemLimits Fat32() {
  FileSystemLimits limits;
  limits.name = "FAT32";
  limits.dos_names = true;
  limits.max_file_bytes = (uint64_t{4} << 30) - 1;
  limits.local_times = true;
  return limits;
}

FileSystemLimits Exfat() {
  FileSystemLimits limits;
  limits.name = "exFAT";
  limits.dos_names = true;
  return limits;
}

}  // namespace

bool FileSystemLimits::SameTime(int64_t kept, int64_t wanted) const {
  const int64_t apart = kept > wanted ? kept - wanted : wanted - kept;
  if (apart <= 1) return true;
  if (!local_times || apart > 24 * 3600 + 1) return false;
  const int64_t off_quarter = apart % 900;
  return off_quarter <= 1 || off_quarter >= 899;
}

FileSystemLimits FileSystemLimits::ForType(int64_t statfs_type, const std::string& mount_type) {
  if (statfs_type == MSDOS_SUPER_MAGIC) return Fat32();
  if (statfs_type == kExfatMagic) return Exfat();
  if (statfs_type != kFuseMagic) return FileSystemLimits();
  if (mount_type == "fuse.fusefat" || mount_type == "fuse.vfat") return Fat32();
  if (mount_type == "fuse.exfat" || mount_type == "fuseblk.exfat") return Exfat();
  // exFAT through exfat-fuse, or NTFS through ntfs-3g, which Windows reads
  // by the same name rules; the size limit of neither applies.
  if (mount_type == "fuseblk") {
    FileSystemLimits limits;
    limits.dos_names = true;
    return limits;
  }
  return FileSystemLimits();
}

FileSystemLimits FileSystemLimits::Of(const std::string& path) {
  struct statfs info;
  if (statfs(path.c_str(), &info) != 0) return FileSystemLimits();
  const int64_t type = static_cast<int64_t>(info.f_type);
  if (type != kFuseMagic) return ForType(type, std::string());
  // The mount table lists paths without links.
  char* resolved = realpath(path.c_str(), nullptr);
  if (!resolved) return FileSystemLimits();
  korv::MountTable mounts;
  mounts.Load();
  const std::string mount_type = mounts.FileSystemOf(resolved);
  free(resolved);
  return ForType(type, mount_type);
}
