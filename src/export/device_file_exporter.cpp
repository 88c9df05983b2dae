#include "export/device_file_exporter.h"

#include <fcntl.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include "export/album_cover.h"
#include "export/copy_checksum.h"
#include "export/date_folder.h"
#include "export/export_destination_check.h"
#include "export/export_failure_reason.h"
#include "export/export_file_time.h"
#include "export/export_item_tally.h"
#include "export/export_namer.h"
#include "export/local_files.h"
#include "export/music_layout.h"
#include "export/partial_files.h"
#include "export/work_folder.h"
#include "media/catalog_table.h"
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

ExportSummary DeviceFileExporter::Run(ExportCatalogInfo& request) {
  destination_.reset(new ExportDestinationCheck(request));
  tally_.reset(new ExportItemTally(request.item_list));
  if (!destination_->problem().empty()) {
    ExportSummary summary;
    summary.unusable_destination = destination_->problem();
    summary.counts = tally_->Counts();
    return summary;
  }
  limits_ = destination_->limits();
  skip_existing_ = request.skip_existing;
  verify_ = request.verify;
  convert_heic_ = request.convert_heic;
  // Only pictures and videos have days to be filed by.
  by_date_ = CatalogTable::IsPicture(request.category) ? request.by_date : DateFolders::kNone;
  if (by_date_ != DateFolders::kNone) FillMissingDays(request);
  playlists_ =
      request.category == CatalogType::Playlist || request.category == CatalogType::SubPlaylist;
  covers_ = false;
  if (MusicLayout::AppliesTo(request.category)) {
    const MusicLayout layout(request.layout);
    layout.Apply(request.item_list);
    covers_ = !layout.IsTitles();
  }
  covered_folders_.clear();
  DeviceFileCopier::Options options;
  options.skip_existing = skip_existing_;
  options.verify = verify_;
  options.write_tags = request.write_tags && MusicLayout::AppliesTo(request.category);
  options.convert_heic = convert_heic_;
  copier_.reset(new DeviceFileCopier(device_, limits_, options));
  // Conversions want every core, even where copies would only share a
  // disk; over USB the copies want more threads than there are cores (the
  // copier converts no more pictures at once than there are cores).
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  const unsigned device_copies = device_ ? device_->ExportParallelism() : 1;
  copies_.reset(new CopyAhead(convert_heic_ ? std::max(device_copies, cores) : device_copies));
  next_copy_ = 0;
  ExportSummary summary = RunItems(request);
  // Copies made ahead of a stop or a failure are not the export's: they go
  // with the work folder.
  copies_.reset();
  file_copies_.clear();
  CommitPending(&summary);
  if (!summary.stopped) FinishPlaylist(&summary);
  pending_.SyncNames();
  work_.reset();
  RemoveEmptyFolders();
  summary.counts = tally_->Counts();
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
    const ItemResult result = ExportItem(root, request, i, &folder, &summary);
    summary.last_folder = wxString::FromUTF8(folder.c_str());
    const bool listed =
        result.outcome == Outcome::kComplete || result.outcome == Outcome::kAlreadyThere;
    if (playlists_ && listed && !ExportNamer::GroupFolderName(item.group, limits_).empty()) {
      playlist_name_ = item.group;
      playlist_folder_ = BaseFolderOf(root, item);
      const size_t track = playlist_.Add(item.title, item.artist, item.milliseconds);
      // A skipped item is listed under the name of the file it matched.
      if (result.outcome == Outcome::kAlreadyThere) {
        playlist_.SetFileName(track, result.final_path.substr(playlist_folder_.size() + 1));
      } else {
        pending_.Last().playlist_track = track;
      }
    }
    if (result.outcome == Outcome::kFailed) {
      summary.failures.push_back(ExportFailure{item.title, item.path, result.reason});
      tally_->Failed(i);
      if (observer_)
        observer_->OnItemOutcome(ExportObserver::Outcome::kFailed, item.title, item.path,
                                 result.reason);
    } else if (result.outcome == Outcome::kAlreadyThere) {
      ++summary.already_there;
      tally_->AlreadyThere(i);
      if (observer_)
        observer_->OnItemOutcome(ExportObserver::Outcome::kAlreadyThere, item.title, item.path,
                                 wxString::FromUTF8(result.final_path.c_str()));
    }
    if (result.outcome == Outcome::kStopped || result.stop_after) {
      summary.stopped = true;
      return summary;
    }
    if (observer_ && !observer_->OnItemEnd()) {
      summary.stopped = true;
      return summary;
    }
    // Between items: a sync can take seconds on a slow stick.
    if (!pending_.empty() &&
        (pending_.bytes() >= kBatchBytes || clock_() - pending_.since() >= kBatchAge)) {
      CommitPending(&summary);
    }
  }
  return summary;
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportItem(const std::string& root,
                                                              const ExportCatalogInfo& request,
                                                              size_t index, std::string* folder,
                                                              ExportSummary* summary) {
  const ExportItemInfo& item = request.item_list.Item(index);
  ItemResult result;
  if (root.empty()) {
    // An unset folder option; "" + "/" + name would write into "/".
    result.reason = ExportFailureReason::NoExportFolder();
    return result;
  }
  *folder = FolderOf(root, item);
  const std::string base = BaseFolderOf(root, item);
  if (!device_) {
    result.reason = ExportFailureReason::DeviceGone();
    return result;
  }
  result.reason = destination_->Refusal(index);
  if (!result.reason.empty()) return result;
  const bool book = ExportNamer::IsEbookPath(item.path);
  // A second time only when the work folder went away during the first.
  for (int attempt = 0;; ++attempt) {
    if (!work_ || work_->folder() != base || work_->error() != 0) {
      // The export folder may have been removed since it was chosen.
      int error = LocalFiles::MakeFolders(root);
      if (error == 0 && base != root) error = LocalFiles::MakeFolders(base);
      if (error != 0) {
        result.reason = ExportFailureReason::ForLocalError(error);
        return result;
      }
      CommitPending(summary);
      work_.reset();
      work_.reset(new WorkFolder(base));
    }
    // The layout's folders below share their base's work folder: files
    // of many albums are synced together and renamed into their folders.
    if (*folder != base) {
      const int error = LocalFiles::MakeFolders(*folder, &made_folders_);
      if (error != 0) {
        result.reason = ExportFailureReason::ForLocalError(error);
        return result;
      }
    }
    if (work_->error() != 0) {
      result.reason = ExportFailureReason::ForLocalError(work_->error());
      return result;
    }
    // Short names: the library adds its own temporary suffix to them, and a
    // long title must not make them too long.
    std::string temporary = work_->Sub(std::to_string(index + 1));
    std::string extension = book ? "epub" : ExportNamer::DeviceExtension(item.path);
    uint64_t bytes = 0;
    bool converted = false;
    bool copy_tags_not_written = false;
    bool copy_sound_digest = false;
    std::string copy_cover;
    if (book) {
      result = ExportBook(item, *folder, temporary, &bytes);
    } else {
      CopyAheadFrom(root, request, index);
      DeviceFileCopy copy = TakeCopy(index);
      result = copy.result;
      temporary = copy.temporary;
      extension = copy.extension;
      bytes = copy.bytes;
      converted = copy.converted;
      copy_tags_not_written = copy.tags_not_written;
      copy_sound_digest = copy.sound_digest;
      copy_cover = std::move(copy.cover);
      if (!copy.warning.empty())
        summary->warnings.push_back(ExportFailure{item.title, item.path, copy.warning});
    }
    if (result.outcome == Outcome::kComplete) {
      pending_.Add(PendingFile{temporary, *folder, item.title, item.path, extension,
                               item.pairs_with, CompanionExtension(request, index), result.digest,
                               item.NameTitle(), base, copy_tags_not_written, copy_sound_digest,
                               copy_cover, PlaylistFile::kNoTrack, index, converted},
                   bytes, clock_());
      return result;
    }
    // Whatever did not reach its final name goes.
    LocalFiles::RemoveTree(temporary);
    if (result.outcome != Outcome::kFailed || work_->StillThere()) return result;
    // Looked at only after a failure: a check per item would cost a call
    // per file. The files waiting in it are lost with it, and so are the
    // copies made ahead into it.
    result.reason = ExportFailureReason::FolderRemoved();
    copies_->StopAll();
    file_copies_.clear();
    next_copy_ = index;
    CommitPending(summary);
    work_.reset();
    if (attempt == 1 || result.stop_after) return result;
  }
}

std::string DeviceFileExporter::CompanionExtension(const ExportCatalogInfo& request, size_t index) {
  // A Live Photo's video follows its picture.
  if (index + 1 >= request.item_list.GetCount()) return std::string();
  const ExportItemInfo& next = request.item_list.Item(index + 1);
  if (next.pairs_with.empty() || next.pairs_with != request.item_list.Item(index).path)
    return std::string();
  return ExportNamer::DeviceExtension(next.path);
}

std::string DeviceFileExporter::BaseFolderOf(const std::string& root,
                                             const ExportItemInfo& item) const {
  const std::string group = ExportNamer::GroupFolderName(item.group, limits_);
  std::string folder = group.empty() ? root : root + "/" + group;
  const std::string dated = DateFolder::Path(by_date_, item.day);
  return dated.empty() ? folder : folder + "/" + dated;
}

void DeviceFileExporter::FillMissingDays(ExportCatalogInfo& request) const {
  const size_t count = request.item_list.GetCount();
  for (size_t i = 0; i < count; ++i) {
    ExportItemInfo& item = request.item_list.Item(i);
    if (!item.day.empty()) continue;
    // A Live Photo's video goes with its picture.
    if (!item.pairs_with.empty() && i > 0 &&
        request.item_list.Item(i - 1).path == item.pairs_with) {
      item.day = request.item_list.Item(i - 1).day;
      continue;
    }
    // Then the moment it was taken, then the device file's own date, as
    // the lists do.
    int64_t moment = item.time;
    uint64_t size = 0;
    if (moment == 0 && device_) device_->GetFileInfo(item.path.utf8_str(), &size, &moment);
    item.day = DateFolder::DateOfMoment(moment);
  }
}

std::string DeviceFileExporter::FolderOf(const std::string& root,
                                         const ExportItemInfo& item) const {
  std::string folder = BaseFolderOf(root, item);
  for (const wxString& part : item.layout_folders)
    folder += "/" + ExportNamer::GroupFolderName(part, limits_);
  return folder;
}

void DeviceFileExporter::CopyAheadFrom(const std::string& root, const ExportCatalogInfo& request,
                                       size_t index) {
  // Twice as many as run at once: a helper that is done finds the next
  // copy waiting while the export names the earlier ones.
  const size_t end = std::min(request.item_list.GetCount(), index + 1 + 2 * copies_->threads());
  for (next_copy_ = std::max(next_copy_, index); next_copy_ < end; ++next_copy_) {
    const ExportItemInfo& item = request.item_list.Item(next_copy_);
    // Another folder gets its own work folder once the export is there.
    if (BaseFolderOf(root, item) != work_->folder()) break;
    const std::string folder = FolderOf(root, item);
    // A file the disk refuses fails without a copy.
    if (ExportNamer::IsEbookPath(item.path) || !destination_->Refusal(next_copy_).empty()) continue;
    std::unique_ptr<DeviceFileCopy>& copy = file_copies_[next_copy_];
    copy.reset(new DeviceFileCopy);
    copy->item = &item;
    copy->folder = folder;
    copy->temporary = work_->Sub(std::to_string(next_copy_ + 1));
    copy->companion_extension = CompanionExtension(request, next_copy_);
    copy->want_cover = covers_ && !item.video && !covered_folders_.count(folder);
    DeviceFileCopy* file = copy.get();
    copies_->Add(next_copy_,
                 [this, file](CopyAhead::Progress& progress) { copier_->Copy(*file, progress); });
  }
}

DeviceFileCopy DeviceFileExporter::TakeCopy(size_t index) {
  int last_step = -1;
  const bool go_on = copies_->Wait(index, [this, &last_step](int step) {
    last_step = step;
    return !observer_ || observer_->OnProgressStep(step);
  });
  DeviceFileCopy copy = std::move(*file_copies_[index]);
  file_copies_.erase(index);
  if (!go_on) {
    copies_->StopAll();
    file_copies_.clear();
    // Stopped at its last step, the file is complete: kept, then the
    // export stops. Stopped before, it is discarded even if a helper got
    // it all meanwhile, as a copy on the export's own thread would be.
    if (last_step < 10000 && copy.result.outcome == Outcome::kComplete) {
      copy.result = ItemResult();
      copy.result.outcome = Outcome::kStopped;
    }
    if (copy.result.outcome != Outcome::kStopped) copy.result.stop_after = true;
  }
  return copy;
}

void DeviceFileExporter::WriteCover(const std::string& folder, const std::string& jpeg,
                                    ExportSummary* summary) {
  // As every file of the export: whole and synced before it has its name,
  // and an album picture already there is kept.
  const std::string temporary = work_->Sub("cover-" + std::to_string(++covers_written_));
  int error = 0;
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = errno;
  } else {
    size_t done = 0;
    while (done < jpeg.size() && error == 0) {
      const ssize_t n = write(fd, jpeg.data() + done, jpeg.size() - done);
      if (n < 0 && errno != EINTR) error = errno;
      if (n > 0) done += static_cast<size_t>(n);
    }
    if (error == 0 && fdatasync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0 && !PartialFiles::Commit(temporary, folder + "/" + AlbumCover::kFileName) &&
      errno != EEXIST)
    error = errno;
  LocalFiles::RemoveTree(temporary);
  if (error != 0) {
    summary->warnings.push_back(
        ExportFailure{wxString::FromUTF8(folder.c_str()), wxString(),
                      wxString::Format(_("The album picture could not be saved (%s)"),
                                       ExportFailureReason::ForLocalError(error))});
  }
}

DeviceFileExporter::ItemResult DeviceFileExporter::ExportBook(const ExportItemInfo& item,
                                                              const std::string& folder,
                                                              const std::string& temporary,
                                                              uint64_t* bytes) {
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
  *bytes = static_cast<uint64_t>(packed.st_size);
  if (skip_existing_ &&
      copier_->AlreadyThere(folder, item.title, "epub", "", *bytes,
                            static_cast<int64_t>(packed.st_mtime), &result.final_path)) {
    result.outcome = Outcome::kAlreadyThere;
    return result;
  }
  // What the packer wrote, to be found again once it is on the disk.
  if (verify_) {
    result.digest = CopyChecksum::OfFile(temporary);
    if (result.digest.empty()) {
      result.reason = LocalReason(ExportFailureReason::ForLocalError(errno));
      return result;
    }
  }
  result.outcome = Outcome::kComplete;
  return result;
}

wxString DeviceFileExporter::LocalReason(const wxString& reason) const {
  // Its loss makes every step fail, often with errors that blame the
  // device (a missing file).
  if (work_ && !work_->StillThere()) return ExportFailureReason::FolderRemoved();
  return reason;
}

void DeviceFileExporter::RemoveEmptyFolders() {
  // Children before their parents; a folder that holds anything stays.
  for (auto folder = made_folders_.rbegin(); folder != made_folders_.rend(); ++folder)
    rmdir(folder->c_str());
  made_folders_.clear();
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
      error =
          playlist_.Write(work_->Sub("playlist.m3u8"), playlist_folder_, playlist_name_, limits_);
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
  pending_.Commit(*work_, limits_,
                  [this, summary](const PendingFile& file, const ItemResult& result) {
                    Committed(file, result, summary);
                  });
}

void DeviceFileExporter::Committed(const PendingFile& file, const ItemResult& result,
                                   ExportSummary* summary) {
  if (result.outcome == Outcome::kWritten) {
    if (file.tags_not_written) ++summary->tags_not_written;
    if (!file.cover.empty() && covered_folders_.insert(file.folder).second)
      WriteCover(file.folder, file.cover, summary);
    summary->written.push_back(wxString::FromUTF8(result.final_path.c_str()));
    tally_->Exported(file.index, file.converted);
    if (observer_)
      observer_->OnItemOutcome(ExportObserver::Outcome::kExported, file.title, file.device_path,
                               summary->written.back());
    playlist_.SetFileName(file.playlist_track,
                          result.final_path.substr(file.base_folder.size() + 1));
  } else {
    summary->failures.push_back(
        ExportFailure{file.title, file.device_path, LocalReason(result.reason)});
    tally_->Failed(file.index);
    if (observer_)
      observer_->OnItemOutcome(ExportObserver::Outcome::kFailed, file.title, file.device_path,
                               summary->failures.back().reason);
  }
}
