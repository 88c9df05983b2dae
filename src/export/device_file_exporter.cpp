#include "export/device_file_exporter.h"

#include <fcntl.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

#include <cerrno>

#include "device/device.h"
#include "export/export_failure_reason.h"
#include "export/export_namer.h"
#include "export/heic_jpeg_converter.h"
#include "export/local_files.h"
#include "export/partial_files.h"
#include "export/work_folder.h"

DeviceFileExporter::DeviceFileExporter(Device* device, ExportObserver* observer)
    : device_(device), observer_(observer) {}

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
    const ItemResult result = ExportItem(root, item, i, &folder, &summary);
    summary.last_folder = wxString::FromUTF8(folder.c_str());
    if (result.outcome == Outcome::kComplete && convert_heic_ &&
        HeicJpegConverter::Converts(pending_.back().extension)) {
      ConvertHeic(item, &pending_.back(), &summary);
    }
    if (playlists_ && result.outcome == Outcome::kComplete &&
        !ExportNamer::GroupFolderName(item.group).empty()) {
      playlist_name_ = item.group;
      playlist_folder_ = folder;
      pending_.back().playlist_track = playlist_.Add(item.title, item.artist, item.milliseconds);
    }
    if (result.outcome == Outcome::kFailed) {
      summary.failures.push_back(ExportFailure{item.title, item.path, result.reason});
    }
    if (!pending_.empty() && (pending_bytes_ >= kBatchBytes ||
                              std::chrono::steady_clock::now() - pending_since_ >= kBatchAge)) {
      CommitPending(&summary);
    }
    if (result.outcome == Outcome::kStopped || result.stop_after) {
      summary.stopped = true;
      return summary;
    }
    if (observer_ && !observer_->OnItemEnd()) {
      summary.stopped = true;
      return summary;
    }
  }
  return summary;
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportItem(const std::string& root,
                                                              const ExportItemInfo& item,
                                                              size_t index, std::string* folder,
                                                              ExportSummary* summary) {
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
    result = book ? ExportBook(item, temporary) : ExportFile(item, temporary);
    if (result.outcome == Outcome::kComplete) {
      if (pending_.empty()) pending_since_ = std::chrono::steady_clock::now();
      pending_.push_back(PendingFile{temporary, *folder, item.title, item.path,
                                     book ? "epub" : ExportNamer::DeviceExtension(item.path)});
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
                                                              const std::string& temporary) {
  ItemResult result;
  stop_ = false;
  copied_bytes_ = 0;
  const bool copied =
      device_->ExportFile(item.path.utf8_str(), temporary.c_str(), &OnDeviceProgress, this);
  const int error = errno;
  if (!copied) {
    if (stop_) {
      result.outcome = Outcome::kStopped;
    } else {
      result.reason = ExportFailureReason::ForCopyError(error);
    }
    return result;
  }
  // Complete even though a stop was asked for at the last step: keep it,
  // then stop.
  result.outcome = Outcome::kComplete;
  result.stop_after = stop_;
  return result;
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportBook(const ExportItemInfo& item,
                                                              const std::string& temporary) {
  ItemResult result;
  const std::string source = item.path.utf8_str().data();
  const std::string unpacked = temporary + ".book";
  const bool copied = device_->ExportDirectory(source.c_str(), unpacked.c_str());
  const int copy_error = errno;
  // The folder copy reports no progress, so a stop asked for meanwhile is
  // seen only now; the book is finished first.
  result.stop_after = observer_ && observer_->IsStopRequested();
  if (!copied) {
    LocalFiles::RemoveTree(unpacked);
    result.reason = ExportFailureReason::ForBookCopyError(copy_error);
    return result;
  }
  const int packed_result = Korv_CreateEpubFromDir((unpacked + "/").c_str(), temporary.c_str());
  const int error = errno;
  LocalFiles::RemoveTree(unpacked);
  if (packed_result != KORV_EPUB_OK) {
    result.reason = packed_result == KORV_EPUB_WRITE_FAILED
                        ? ExportFailureReason::ForLocalError(error)
                        : ExportFailureReason::BookNotPacked();
    return result;
  }
  struct stat st;
  copied_bytes_ = stat(temporary.c_str(), &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
  result.outcome = Outcome::kComplete;
  return result;
}

wxString DeviceFileExporter::LocalReason(const wxString& reason) const {
  // Its loss makes every step fail, often with errors that blame the
  // device (a missing file).
  if (work_ && !work_->StillThere()) return ExportFailureReason::FolderRemoved();
  return reason;
}

void DeviceFileExporter::ConvertHeic(const ExportItemInfo& item, PendingFile* file,
                                     ExportSummary* summary) {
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
    if (error != 0) {
      result.reason = ExportFailureReason::ForLocalError(error);
    } else {
      result = CommitNumbered(file.temporary, file.folder, file.title, file.extension);
    }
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

DeviceFileExporter::ItemResult DeviceFileExporter::CommitNumbered(const std::string& temporary,
                                                                  const std::string& folder,
                                                                  const wxString& title,
                                                                  const std::string& extension) {
  ItemResult result;
  // Numbered as StringUtil::GetNewFilePath numbers, but the rename itself
  // decides whether a name is free: another program may take it meanwhile.
  for (int number = 0;; ++number) {
    const std::string target = folder + "/" + ExportNamer::FileName(title, extension, number);
    if (PartialFiles::Commit(temporary, target)) {
      result.outcome = Outcome::kWritten;
      result.final_path = target;
      return result;
    }
    if (errno != EEXIST || number == 999999) {
      result.reason = ExportFailureReason::ForLocalError(errno);
      return result;
    }
  }
}

int DeviceFileExporter::OnDeviceProgress(uint64_t total, uint64_t done, uint8_t state, void* user) {
  DeviceFileExporter* self = static_cast<DeviceFileExporter*>(user);
  self->copied_bytes_ = done;
  if (self->stop_) return -1;
  if (self->observer_ && !self->observer_->OnProgressStep(ProgressStep(total, done, state))) {
    self->stop_ = true;
    return -1;
  }
  return 0;
}
