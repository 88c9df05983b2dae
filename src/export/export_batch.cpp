#include "export/export_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <utility>

#include "export/audio_stream.h"
#include "export/copy_checksum.h"
#include "export/export_failure_reason.h"
#include "export/export_namer.h"
#include "export/local_files.h"
#include "export/partial_files.h"
#include "export/work_folder.h"

void ExportBatch::Add(PendingFile file, uint64_t bytes, std::chrono::steady_clock::time_point now) {
  if (files_.empty()) since_ = now;
  files_.push_back(std::move(file));
  bytes_ += bytes;
}

void ExportBatch::Commit(const WorkFolder& work, const FileSystemLimits& limits,
                         const FileDone& done) {
  if (files_.empty()) return;
  // The data first, the names after: a power cut between the two leaves
  // the files in the work folder, which the next export clears, and never
  // a final name on a partial file. A few (large) files are synced one by
  // one, waiting for their own data only; many small ones with one sync of
  // the whole file system, as a sync per file would cost far more than
  // their copies.
  int error = 0;
  if (files_.size() <= kSyncEachUpTo) {
    for (const PendingFile& file : files_) {
      const int fd = open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || fdatasync(fd) != 0) error = errno;
      if (fd >= 0) close(fd);
      if (error != 0) break;
    }
  } else {
    const int work_fd = open(work.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (work_fd < 0 || syncfs(work_fd) != 0) error = errno;
    if (work_fd >= 0) close(work_fd);
    // That sync took the earlier batches' names in this folder along.
    if (error == 0 && names_unsynced_on_ == work.folder()) names_unsynced_on_.clear();
  }
  for (const PendingFile& file : files_) {
    ExportItemResult result;
    // Read back once on the disk, before it has a name.
    const std::string digest =
        error == 0 && !file.digest.empty() ? DigestOnDisk(file) : file.digest;
    if (error != 0) {
      result.reason = ExportFailureReason::ForLocalError(error);
    } else if (digest.empty() && !file.digest.empty()) {
      result.reason = ExportFailureReason::ForLocalError(errno);
    } else if (digest != file.digest) {
      result.reason = ExportFailureReason::CopyDiffers();
    } else {
      result = CommitNumbered(
          file.temporary, file.folder, file.name_title, file.extension, file.companion_extension,
          // Only when its picture is the file just named.
          !file.pairs_with.empty() && file.pairs_with == last_device_path_ ? last_number_ : 0,
          limits);
    }
    last_device_path_ = file.device_path;
    last_number_ = result.number;
    if (result.outcome != ExportItemResult::Outcome::kWritten)
      LocalFiles::RemoveTree(file.temporary);
    done(file, result);
  }
  // And the new names, in each folder that got one; the songs of many
  // albums at once with one sync of the whole file system, as a sync per
  // folder would cost far more. That sync waits for the next batch's,
  // which takes them along, or the end of the export: until then a power
  // cut leaves them in the work folder as if the batch had not been
  // committed, and never a partial file under a final name.
  std::set<std::string> folders;
  for (const PendingFile& file : files_) folders.insert(file.folder);
  if (folders.size() > kSyncEachUpTo) {
    // Another folder's names (maybe on another disk) first.
    if (names_unsynced_on_ != work.folder()) SyncNames();
    names_unsynced_on_ = work.folder();
    folders.clear();
  }
  for (const std::string& folder : folders) {
    const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
      fsync(folder_fd);
      close(folder_fd);
    }
  }
  files_.clear();
  bytes_ = 0;
}

std::string ExportBatch::DigestOnDisk(const PendingFile& file) {
  if (!file.sound_digest) return CopyChecksum::OfFile(file.temporary);
  AudioStream::Ranges pieces;
  // Tags that lost their shape on the disk leave no sound to compare.
  if (!AudioStream::Find(file.temporary, file.extension, &pieces)) return "unreadable";
  return CopyChecksum::OfPieces(file.temporary, pieces);
}

void ExportBatch::SyncNames() {
  if (names_unsynced_on_.empty()) return;
  const int fd = open(names_unsynced_on_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    syncfs(fd);
    close(fd);
  }
  names_unsynced_on_.clear();
}

ExportItemResult ExportBatch::CommitNumbered(const std::string& temporary,
                                             const std::string& folder, const wxString& title,
                                             const std::string& extension,
                                             const std::string& companion_extension,
                                             int first_number, const FileSystemLimits& limits) {
  ExportItemResult result;
  // The first free number, as the rename itself decides: another program
  // may take a name meanwhile.
  for (int number = first_number;; ++number) {
    const std::string name = ExportNamer::FileName(title, extension, number, limits);
    struct stat st;
    const bool companion_taken =
        !companion_extension.empty() &&
        lstat((folder + "/" + ExportNamer::FileName(title, companion_extension, number, limits))
                  .c_str(),
              &st) == 0;
    if (!companion_taken) {
      if (PartialFiles::Commit(temporary, folder + "/" + name)) {
        result.outcome = ExportItemResult::Outcome::kWritten;
        result.final_path = folder + "/" + name;
        result.number = number;
        return result;
      }
      if (errno != EEXIST) {
        result.reason = NameRefused(errno, temporary, folder)
                            ? ExportFailureReason::NameRefused(wxString::FromUTF8(name.c_str()))
                            : ExportFailureReason::ForLocalError(errno);
        return result;
      }
    }
    if (number == 999999) {
      result.reason = ExportFailureReason::ForLocalError(EEXIST);
      return result;
    }
  }
}

bool ExportBatch::NameRefused(int error, const std::string& temporary, const std::string& folder) {
  // What FAT and exFAT through FUSE answer for a name against their rules
  // (and the kernel's drivers: EINVAL); each would blame the folder.
  if (error != EINVAL && error != EILSEQ && error != EPERM && error != EACCES && error != ENOENT)
    return false;
  struct stat st;
  if (lstat(temporary.c_str(), &st) != 0) return false;
  // The folder still takes a plain new name.
  const std::string probe = folder + "/.tabferro-name-check";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno == EEXIST;
  close(fd);
  unlink(probe.c_str());
  return true;
}
