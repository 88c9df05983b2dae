#include "export/device_file_exporter.h"

#include <fcntl.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "export/copy_checksum.h"
#include "export/export_failure_reason.h"
#include "export/export_file_time.h"
#include "export/export_namer.h"
#include "export/heic_jpeg_converter.h"
#include "export/local_files.h"
#include "export/partial_files.h"
#include "export/work_folder.h"
#include "media/device.h"

DeviceFileExporter::DeviceFileExporter(Device* device, ExportObserver* observer, Clock clock)
    : device_(device), observer_(observer), clock_(std::move(clock)) {}

DeviceFileExporter::~DeviceFileExporter() {}

wxString DeviceFileExporter::ProgressText(size_t index, size_t count, const wxString& title) {
  return ProgressText(ProgressFormat(count), index, count, title);
}

wxString DeviceFileExporter::ProgressFormat(size_t count) {
  return count == 1 ? _("Exporting %d of %d file: ") : _("Exporting %d of %d files: ");
}

wxString DeviceFileExporter::ProgressText(const wxString& format, size_t index, size_t count,
                                          const wxString& title) {
  return wxString::Format(format, static_cast<int>(index + 1), static_cast<int>(count)) + title;
}

int DeviceFileExporter::ProgressStep(uint64_t total, uint64_t done, uint8_t state) {
  if (state == 1) return 10000;
  if (state != 0 || total == 0) return 0;
  if (done >= total) return 10000;
  return static_cast<int>(static_cast<unsigned __int128>(done) * 10000 / total);
}

ExportSummary DeviceFileExporter::Run(ExportCatalogInfo& request) {
  skip_existing_ = request.skip_existing;
  checksum_.reset(request.verify ? new CopyChecksum : nullptr);
  convert_heic_ = request.convert_heic;
  playlists_ =
      request.category == CatalogType::Playlist || request.category == CatalogType::SubPlaylist;
  ExportSummary summary = RunItems(request);
  CommitPending(&summary);
  if (!summary.stopped) FinishPlaylist(&summary);
  work_.reset();
  return summary;
}

ExportSummary DeviceFileExporter::RunItems(ExportCatalogInfo& request) {
  ExportSummary summary;
  std::string root;
  if (!request.export_folder.empty()) {
    root = request.export_folder.utf8_str().data();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
  }
  const size_t count = request.item_list.GetCount();
  // Translated once: looking it up for every item of a large export costs
  // more than the rest of the item's own work.
  const wxString format = ProgressFormat(count);
  for (size_t i = 0; i < count; ++i) {
    const ExportItemInfo& item = request.item_list.Item(i);
    if (observer_ &&
        !observer_->OnItemStart(i, count, ProgressText(format, i, count, item.title))) {
      summary.stopped = true;
      return summary;
    }
    if (playlists_ && item.group != playlist_name_) FinishPlaylist(&summary);
    std::string folder;
    // A Live Photo's video follows its picture.
    std::string companion_extension;
    if (i + 1 < count && !request.item_list.Item(i + 1).pairs_with.empty() &&
        request.item_list.Item(i + 1).pairs_with == item.path) {
      companion_extension = ExportNamer::DeviceExtension(request.item_list.Item(i + 1).path);
    }
    const ItemResult result = ExportItem(root, item, i, companion_extension, &folder, &summary);
    summary.last_folder = wxString::FromUTF8(folder.c_str());
    if (result.outcome == Outcome::kComplete && convert_heic_ &&
        HeicJpegConverter::Converts(pending_.back().extension)) {
      ConvertHeic(item, &pending_.back(), &summary);
    }
    const bool listed =
        result.outcome == Outcome::kComplete || result.outcome == Outcome::kAlreadyThere;
    if (playlists_ && listed && !ExportNamer::GroupFolderName(item.group).empty()) {
      playlist_name_ = item.group;
      playlist_folder_ = folder;
      const size_t track = playlist_.Add(item.title, item.artist, item.milliseconds);
      // A skipped item is listed under the name of the file it matched.
      if (result.outcome == Outcome::kAlreadyThere) {
        playlist_.SetFileName(track, result.final_path.substr(result.final_path.rfind('/') + 1));
      } else {
        pending_.back().playlist_track = track;
      }
    }
    if (result.outcome == Outcome::kFailed) {
      summary.failures.push_back(ExportFailure{item.title, item.path, result.reason});
    } else if (result.outcome == Outcome::kAlreadyThere) {
      ++summary.already_there;
    }
    if (result.outcome == Outcome::kStopped || result.stop_after) {
      summary.stopped = true;
      return summary;
    }
    if (observer_ && !observer_->OnItemEnd()) {
      summary.stopped = true;
      return summary;
    }
    // Between items, where the window's worker holds no lock: a sync can
    // take seconds on a slow stick, and closing the progress dialog waits
    // for that lock.
    if (!pending_.empty() &&
        (pending_bytes_ >= kBatchBytes || clock_() - pending_since_ >= kBatchAge)) {
      CommitPending(&summary);
    }
  }
  return summary;
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportItem(
    const std::string& root, const ExportItemInfo& item, size_t index,
    const std::string& companion_extension, std::string* folder, ExportSummary* summary) {
  ItemResult result;
  if (root.empty()) {
    // An unset folder option; "" + "/" + name would write into "/".
    result.reason = ExportFailureReason::NoExportFolder();
    return result;
  }
  const std::string group = ExportNamer::GroupFolderName(item.group);
  *folder = group.empty() ? root : root + "/" + group;
  if (!device_) {
    result.reason = ExportFailureReason::DeviceGone();
    return result;
  }
  const bool book = ExportNamer::IsEbookPath(item.path);
  // Files are looked for before they are copied, books once packed: a
  // packed book's size is known only then. Asking costs a path walk on the
  // device per file, so only an export that skips what is there asks: the
  // copy itself tells the size it checks against.
  uint64_t device_size = kUnknownSize;
  if (!book && skip_existing_) {
    int64_t device_time = 0;
    if (device_->GetFileInfo(item.path.utf8_str(), &device_size, &device_time)) {
      const int64_t time = item.time != 0 ? item.time : device_time;
      const std::string extension = ExportNamer::DeviceExtension(item.path);
      // A picture saved as JPEG has a size of its own: its name and time
      // tell. One that could not be converted went out as it is.
      if ((convert_heic_ && HeicJpegConverter::Converts(extension) &&
           AlreadyThere(*folder, item.title, "jpg", companion_extension, kUnknownSize, time,
                        &result.final_path)) ||
          AlreadyThere(*folder, item.title, extension, companion_extension, device_size, time,
                       &result.final_path)) {
        result.outcome = Outcome::kAlreadyThere;
        return result;
      }
    } else {
      device_size = kUnknownSize;
    }
  }
  // A second time only when the work folder went away during the first.
  for (int attempt = 0;; ++attempt) {
    if (!work_ || work_->folder() != *folder || work_->error() != 0) {
      // The export folder may have been removed since it was chosen.
      int error = LocalFiles::MakeFolders(root);
      if (error == 0 && !group.empty()) error = LocalFiles::MakeFolder(*folder);
      if (error != 0) {
        result.reason = ExportFailureReason::ForLocalError(error);
        return result;
      }
      CommitPending(summary);
      work_.reset();
      work_.reset(new WorkFolder(*folder));
    }
    if (work_->error() != 0) {
      result.reason = ExportFailureReason::ForLocalError(work_->error());
      return result;
    }
    // Short names: the library adds its own temporary suffix to them, and a
    // long title must not make them too long.
    const std::string temporary = work_->Sub(std::to_string(index + 1));
    result = book ? ExportBook(item, *folder, temporary) : ExportFile(item, temporary, device_size);
    if (result.outcome == Outcome::kComplete) {
      if (pending_.empty()) pending_since_ = clock_();
      pending_.push_back(PendingFile{temporary, *folder, item.title, item.path,
                                     book ? "epub" : ExportNamer::DeviceExtension(item.path),
                                     item.pairs_with, companion_extension, result.digest});
      pending_bytes_ += copied_bytes_;
      return result;
    }
    // Whatever did not reach its final name goes.
    LocalFiles::RemoveTree(temporary);
    if (result.outcome != Outcome::kFailed || work_->StillThere()) return result;
    // Looked at only after a failure: a check per item would cost a call
    // per file. The files waiting in it are lost with it.
    result.reason = ExportFailureReason::FolderRemoved();
    CommitPending(summary);
    work_.reset();
    if (attempt == 1 || result.stop_after) return result;
  }
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportFile(const ExportItemInfo& item,
                                                              const std::string& temporary,
                                                              uint64_t device_size) {
  ItemResult result;
  stop_ = false;
  copied_bytes_ = 0;
  device_total_ = kUnknownSize;
  if (checksum_) checksum_->Finish();  // a stopped copy's bytes
  int error = 0;
  const bool copied =
      device_->ExportFile(item.path.utf8_str(), temporary.c_str(), &OnDeviceProgress, this,
                          checksum_ ? &OnDeviceData : nullptr, &error);
  if (!copied) {
    if (stop_) {
      result.outcome = Outcome::kStopped;
    } else {
      result.reason = ExportFailureReason::ForCopyError(error);
    }
    return result;
  }
  // The copy's own idea of the size is the freshest; an empty file tells
  // none, and neither may a device that lost it.
  const uint64_t expected = device_total_ != kUnknownSize ? device_total_ : device_size;
  struct stat written;
  if (stat(temporary.c_str(), &written) != 0) {
    result.reason = LocalReason(ExportFailureReason::ForLocalError(errno));
    return result;
  }
  if (expected != kUnknownSize && static_cast<uint64_t>(written.st_size) != expected) {
    result.reason = static_cast<uint64_t>(written.st_size) < expected
                        ? ExportFailureReason::ShortCopy()
                        : ExportFailureReason::ChangedWhileCopied();
    return result;
  }
  // The library gave it the device file's time; a picture takes the time
  // it was taken. Either as the disk keeps it.
  const struct timespec time =
      item.time != 0 ? timespec{static_cast<time_t>(item.time), 0} : written.st_mtim;
  const struct timespec stored = ExportFileTime::Storable(time);
  if (item.time != 0 || stored.tv_sec != written.st_mtim.tv_sec)
    ExportFileTime::Set(temporary, stored);
  if (checksum_) result.digest = checksum_->Finish();
  // Complete even though a stop was asked for at the last step: keep it,
  // then stop.
  result.outcome = Outcome::kComplete;
  result.stop_after = stop_;
  return result;
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportBook(const ExportItemInfo& item,
                                                              const std::string& folder,
                                                              const std::string& temporary) {
  ItemResult result;
  const std::string source = item.path.utf8_str().data();
  const std::string unpacked = temporary + ".book";
  std::string unreadable;
  int copy_error = 0;
  const bool copied =
      device_->ExportDirectory(source.c_str(), unpacked.c_str(), &unreadable, &copy_error);
  // The folder copy reports no progress, so a stop asked for meanwhile is
  // seen only now; the book is finished first.
  result.stop_after = observer_ && observer_->IsStopRequested();
  if (!copied) {
    LocalFiles::RemoveTree(unpacked);
    result.reason = unreadable.empty()
                        ? ExportFailureReason::ForBookCopyError(copy_error)
                        : ExportFailureReason::UnreadableBookFile(wxString::FromUTF8(unreadable));
    return result;
  }
  // The library dates the folder by the newest of its files.
  struct stat unpacked_stat;
  const bool dated = stat(unpacked.c_str(), &unpacked_stat) == 0;
  const int packed_result = Korv_CreateEpubFromDir((unpacked + "/").c_str(), temporary.c_str());
  const int error = errno;
  LocalFiles::RemoveTree(unpacked);
  if (packed_result != KORV_EPUB_OK) {
    result.reason = packed_result == KORV_EPUB_WRITE_FAILED
                        ? ExportFailureReason::ForLocalError(error)
                        : ExportFailureReason::BookNotPacked();
    return result;
  }
  if (dated) ExportFileTime::Set(temporary, unpacked_stat.st_mtim);
  struct stat packed;
  if (stat(temporary.c_str(), &packed) != 0) {
    result.reason = LocalReason(ExportFailureReason::ForLocalError(errno));
    return result;
  }
  copied_bytes_ = static_cast<uint64_t>(packed.st_size);
  if (skip_existing_ && AlreadyThere(folder, item.title, "epub", "", copied_bytes_,
                                     static_cast<int64_t>(packed.st_mtime), &result.final_path)) {
    result.outcome = Outcome::kAlreadyThere;
    return result;
  }
  // What the packer wrote, to be found again once it is on the disk.
  if (checksum_) {
    result.digest = CopyChecksum::OfFile(temporary);
    if (result.digest.empty()) {
      result.reason = LocalReason(ExportFailureReason::ForLocalError(errno));
      return result;
    }
  }
  result.outcome = Outcome::kComplete;
  return result;
}

bool DeviceFileExporter::AlreadyThere(const std::string& folder, const wxString& title,
                                      const std::string& extension,
                                      const std::string& companion_extension, uint64_t size,
                                      int64_t mtime, std::string* found) {
  // The numbered names too: two items of one title, or an item changed
  // once, must not gain a numbered copy every time. The file has the time
  // as the disk keeps it.
  mtime = ExportFileTime::Storable(mtime);
  for (int number = 0; number <= 999999; ++number) {
    struct stat st;
    const std::string path = folder + "/" + ExportNamer::FileName(title, extension, number);
    if (lstat(path.c_str(), &st) != 0) {
      if (companion_extension.empty()) return false;
      const std::string companion =
          folder + "/" + ExportNamer::FileName(title, companion_extension, number);
      if (lstat(companion.c_str(), &st) != 0) return false;
      continue;
    }
    // Within a second: FAT keeps times to two seconds, rounding down.
    if (S_ISREG(st.st_mode) &&
        (size == kUnknownSize || static_cast<uint64_t>(st.st_size) == size) &&
        std::llabs(static_cast<long long>(st.st_mtime - mtime)) <= 1) {
      *found = path;
      return true;
    }
  }
  return false;
}

wxString DeviceFileExporter::LocalReason(const wxString& reason) const {
  // Its loss makes every step fail, often with errors that blame the
  // device (a missing file).
  if (work_ && !work_->StillThere()) return ExportFailureReason::FolderRemoved();
  return reason;
}

void DeviceFileExporter::ConvertHeic(const ExportItemInfo& item, PendingFile* file,
                                     ExportSummary* summary) {
  // A copy that differs from what the device sent is not converted: the
  // check before its naming fails it.
  if (!file->digest.empty()) {
    if (CopyChecksum::OfFile(file->temporary) != file->digest) return;
  }
  // Beside the copy, in the work folder: only a whole JPEG takes its place.
  const std::string jpeg = file->temporary + ".jpg";
  int error = 0;
  const HeicJpegConverter::Outcome outcome =
      HeicJpegConverter::Convert(file->temporary, jpeg, &error);
  if (outcome != HeicJpegConverter::Outcome::kConverted) {
    summary->warnings.push_back(
        ExportFailure{item.title, item.path, HeicJpegConverter::Reason(outcome, error)});
    return;
  }
  LocalFiles::RemoveTree(file->temporary);
  file->temporary = jpeg;
  file->extension = "jpg";
  // What the disk must give back for the JPEG once synced.
  if (!file->digest.empty()) file->digest = CopyChecksum::OfFile(jpeg);
}

void DeviceFileExporter::FinishPlaylist(ExportSummary* summary) {
  // Every file it lists must have its final name first.
  CommitPending(summary);
  if (playlist_.HasFiles()) {
    if (!work_ || work_->folder() != playlist_folder_ || work_->error() != 0) {
      work_.reset();
      work_.reset(new WorkFolder(playlist_folder_));
    }
    int error = work_->error();
    if (error == 0)
      error = playlist_.Write(work_->Sub("playlist.m3u8"), playlist_folder_, playlist_name_);
    if (error != 0) {
      summary->warnings.push_back(
          ExportFailure{playlist_name_, wxString(),
                        wxString::Format(_("The playlist file could not be written (%s)"),
                                         ExportFailureReason::ForLocalError(error))});
    }
  }
  playlist_.Clear();
  playlist_name_.clear();
}

void DeviceFileExporter::CommitPending(ExportSummary* summary) {
  if (pending_.empty()) return;
  // The data first, the names after: a power cut between the two leaves
  // the files in the work folder, which the next export clears, and never
  // a final name on a partial file. A few (large) files are synced one by
  // one, waiting for their own data only; many small ones with one sync of
  // the whole file system, as a sync per file would cost far more than
  // their copies.
  int error = 0;
  if (pending_.size() <= kSyncEachUpTo) {
    for (const PendingFile& file : pending_) {
      const int fd = open(file.temporary.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || fdatasync(fd) != 0) error = errno;
      if (fd >= 0) close(fd);
      if (error != 0) break;
    }
  } else {
    const int work_fd = open(work_->path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (work_fd < 0 || syncfs(work_fd) != 0) error = errno;
    if (work_fd >= 0) close(work_fd);
  }
  for (const PendingFile& file : pending_) {
    ItemResult result;
    // Read back once on the disk, before it has a name.
    const std::string digest =
        error == 0 && !file.digest.empty() ? CopyChecksum::OfFile(file.temporary) : file.digest;
    if (error != 0) {
      result.reason = ExportFailureReason::ForLocalError(error);
    } else if (digest.empty() && !file.digest.empty()) {
      result.reason = ExportFailureReason::ForLocalError(errno);
    } else if (digest != file.digest) {
      result.reason = ExportFailureReason::CopyDiffers();
    } else {
      result = CommitNumbered(
          file.temporary, file.folder, file.title, file.extension, file.companion_extension,
          // Only when its picture is the file just named.
          !file.pairs_with.empty() && file.pairs_with == last_device_path_ ? last_number_ : 0);
    }
    last_device_path_ = file.device_path;
    last_number_ = result.number;
    if (result.outcome == Outcome::kWritten) {
      summary->written.push_back(wxString::FromUTF8(result.final_path.c_str()));
      playlist_.SetFileName(file.playlist_track,
                            result.final_path.substr(result.final_path.rfind('/') + 1));
    } else {
      LocalFiles::RemoveTree(file.temporary);
      summary->failures.push_back(
          ExportFailure{file.title, file.device_path, LocalReason(result.reason)});
    }
  }
  // And the new names.
  const int folder_fd = open(pending_.front().folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    fsync(folder_fd);
    close(folder_fd);
  }
  pending_.clear();
  pending_bytes_ = 0;
}

DeviceFileExporter::ItemResult DeviceFileExporter::CommitNumbered(
    const std::string& temporary, const std::string& folder, const wxString& title,
    const std::string& extension, const std::string& companion_extension, int first_number) {
  ItemResult result;
  // The first free number, as the rename itself decides: another program
  // may take a name meanwhile.
  for (int number = first_number;; ++number) {
    const std::string name = ExportNamer::FileName(title, extension, number);
    struct stat st;
    const bool companion_taken =
        !companion_extension.empty() &&
        lstat((folder + "/" + ExportNamer::FileName(title, companion_extension, number)).c_str(),
              &st) == 0;
    if (!companion_taken) {
      if (PartialFiles::Commit(temporary, folder + "/" + name)) {
        result.outcome = Outcome::kWritten;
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

bool DeviceFileExporter::NameRefused(int error, const std::string& temporary,
                                     const std::string& folder) {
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

void DeviceFileExporter::OnDeviceData(const void* data, uint64_t size, void* user) {
  static_cast<DeviceFileExporter*>(user)->checksum_->Add(data, size);
}

int DeviceFileExporter::OnDeviceProgress(uint64_t total, uint64_t done, uint8_t state, void* user) {
  DeviceFileExporter* self = static_cast<DeviceFileExporter*>(user);
  self->copied_bytes_ = done;
  if (state == 0) self->device_total_ = total;
  if (self->stop_) return -1;
  if (self->observer_ && !self->observer_->OnProgressStep(ProgressStep(total, done, state))) {
    self->stop_ = true;
    return -1;
  }
  return 0;
}
