#include "export/export_destination_check.h"

#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <wx/intl.h>

#include <cerrno>

#include "base/kt_string_helper.h"
#include "export/export_namer.h"
#include "export/heic_jpeg_converter.h"
#include "export/local_files.h"

namespace {

// A camera's HEIC saved as JPEG at the converter's quality takes about 1.4
// to 1.5 times its size (measured on iPhone pictures).
uint64_t ConvertedBytes(uint64_t heic_bytes) { return heic_bytes / 2 * 3; }

// A file of that size in folder, under name.
bool SameSizeFile(const std::string& folder, const std::string& name, uint64_t size) {
  struct stat st;
  return stat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         static_cast<uint64_t>(st.st_size) == size;
}

// The folders of path that do not exist yet, deepest first.
std::vector<std::string> MissingFolders(std::string path) {
  std::vector<std::string> missing;
  struct stat st;
  while (path.size() > 1 && lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    missing.push_back(path);
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) break;
    path.resize(slash == 0 ? 1 : slash);
  }
  return missing;
}

}  // namespace

ExportDestinationCheck::ExportDestinationCheck(const ExportCatalogInfo& request) {
  if (request.export_folder.empty()) return;
  std::string root = request.export_folder.utf8_str().data();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  made_ = MissingFolders(root);
  const int error = Usable(root);
  if (error != 0) {
    Refuse(request.export_folder, ReasonFor(error));
    return;
  }
  limits_ = FileSystemLimits::Of(root);
  for (size_t i = 0; i < request.item_list.GetCount(); ++i) {
    const uint64_t size = request.item_list.Item(i).size;
    if (size > limits_.max_file_bytes) too_large_.push_back(i);
  }
  struct statvfs space;
  // fusefat tells no sizes at all.
  if (statvfs(root.c_str(), &space) != 0 || space.f_blocks == 0) return;
  size_t files = 0;
  const uint64_t needed = WithMargin(ItemBytes(request, root, &files), files, space.f_bsize);
  // What a user who is not root may fill.
  const uint64_t available = static_cast<uint64_t>(space.f_bavail) * space.f_frsize;
  if (needed > available) Refuse(request.export_folder, NoRoom(needed, available));
}

void ExportDestinationCheck::Refuse(const wxString& folder, const wxString& reason) {
  problem_ = Message(folder, reason);
  // Nothing of a refused export stays behind: only the folders this check
  // made, and only while they are empty.
  for (const std::string& made : made_) {
    // Missing still when the making stopped above it.
    if (rmdir(made.c_str()) != 0 && errno != ENOENT) break;
  }
}

wxString ExportDestinationCheck::Refusal(size_t index) const {
  for (size_t large : too_large_) {
    if (large == index) {
      return wxString::Format(_("The file is larger than a %s disk takes (4 GB at most)"),
                              wxString::FromUTF8(limits_.name.c_str()));
    }
  }
  return wxString();
}

uint64_t ExportDestinationCheck::WithMargin(uint64_t item_bytes, size_t files,
                                            uint64_t block_size) {
  return item_bytes + item_bytes / 100 + static_cast<uint64_t>(files) * block_size;
}

wxString ExportDestinationCheck::Message(const wxString& folder, const wxString& reason) {
  return wxString::Format(_("The export folder \"%s\" cannot be used: %s. Nothing was copied."),
                          folder, reason);
}

wxString ExportDestinationCheck::ReasonFor(int error) {
  switch (error) {
    case EROFS:
      return _("read-only file system");
    case EACCES:
    case EPERM:
      return _("permission denied");
    case ENOSPC:
    case EDQUOT:
      return _("no space left");
    case ENOTDIR:
    case EEXIST:
      return _("a part of its path is a file, not a folder");
    default: {
      // The system's own words for the rarer ones.
      char buffer[256];
      return wxString::FromUTF8(strerror_r(error, buffer, sizeof buffer));
    }
  }
}

wxString ExportDestinationCheck::NoRoom(uint64_t needed, uint64_t available) {
  return wxString::Format(_("no space left: %s needed, %s free"),
                          KTStringHelper::GetCapacityFromBytes(needed),
                          KTStringHelper::GetCapacityFromBytes(available));
}

int ExportDestinationCheck::Usable(const std::string& folder) {
  const int error = LocalFiles::MakeFolders(folder);
  if (error != 0) return error;
  // Permissions do not tell: a read-only mount, a FUSE disk or root's
  // rights decide only when a file is made.
  std::string probe = folder + "/.tabferro-write-check-XXXXXX";
  const int fd = mkostemp(&probe[0], O_CLOEXEC);
  if (fd < 0) return errno;
  close(fd);
  unlink(probe.c_str());
  return 0;
}

uint64_t ExportDestinationCheck::ItemBytes(const ExportCatalogInfo& request,
                                           const std::string& root, size_t* files) const {
  uint64_t bytes = 0;
  *files = 0;
  for (size_t i = 0; i < request.item_list.GetCount(); ++i) {
    const ExportItemInfo& item = request.item_list.Item(i);
    // Refused whatever room there is.
    if (item.size > limits_.max_file_bytes) continue;
    const std::string extension = ExportNamer::DeviceExtension(item.path);
    const bool converted = request.convert_heic && HeicJpegConverter::Converts(extension);
    if (request.skip_existing) {
      const std::string group = ExportNamer::GroupFolderName(item.group, limits_);
      const std::string folder = group.empty() ? root : root + "/" + group;
      // Only its first name: a full look is the export's, item by item. A
      // JPEG has a size of its own.
      struct stat st;
      if (converted
              ? stat((folder + "/" + ExportNamer::FileName(item.title, "jpg", 0, limits_)).c_str(),
                     &st) == 0
              : SameSizeFile(folder, ExportNamer::FileName(item.title, extension, 0, limits_),
                             item.size)) {
        continue;
      }
    }
    bytes += converted ? ConvertedBytes(item.size) : item.size;
    ++*files;
  }
  return bytes;
}
