#include "export/device_file_exporter.h"

#include <fcntl.h>
#include <korv_ebase/korv_ebase.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/intl.h>

#include <algorithm>
#include <cerrno>
#include <set>
#include <thread>
#include <utility>

#include "export/album_cover.h"
#include "export/audio_stream.h"
#include "export/copy_checksum.h"
#include "export/date_folder.h"
#include "export/export_destination_check.h"
#include "export/export_failure_reason.h"
#include "export/export_file_time.h"
#include "export/export_item_tally.h"
#include "export/export_namer.h"
#include "export/heic_jpeg_converter.h"
#include "export/local_files.h"
#include "export/music_layout.h"
#include "export/partial_files.h"
#include "export/slot_limit.h"
#include "export/song_tag_writer.h"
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

int DeviceFileExporter::ProgressStep(uint64_t total, uint64_t done, uint8_t state) {
  if (state == 1) return 10000;
  if (state != 0 || total == 0) return 0;
  if (done >= total) return 10000;
  return static_cast<int>(static_cast<unsigned __int128>(done) * 10000 / total);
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
  write_tags_ = request.write_tags && MusicLayout::AppliesTo(request.category);
  // Conversions want every core, even where copies would only share a
  // disk; over USB the copies want more threads than there are cores, but
  // no more pictures are converted at once than there are cores.
  const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
  const unsigned device_copies = device_ ? device_->ExportParallelism() : 1;
  copies_.reset(new CopyAhead(convert_heic_ ? std::max(device_copies, cores) : device_copies));
  conversions_.reset(new SlotLimit(cores));
  next_copy_ = 0;
  ExportSummary summary = RunItems(request);
  // Copies made ahead of a stop or a failure are not the export's: they go
  // with the work folder.
  copies_.reset();
  file_copies_.clear();
  CommitPending(&summary);
  if (!summary.stopped) FinishPlaylist(&summary);
  SyncNames();
  work_.reset();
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
        pending_.back().playlist_track = track;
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
        (pending_bytes_ >= kBatchBytes || clock_() - pending_since_ >= kBatchAge)) {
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
      const int error = LocalFiles::MakeFolders(*folder);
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
      FileCopy copy = TakeCopy(index);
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
      if (pending_.empty()) pending_since_ = clock_();
      pending_.push_back(PendingFile{temporary, *folder, item.title, item.path, extension,
                                     item.pairs_with, CompanionExtension(request, index),
                                     result.digest, item.NameTitle(), base, copy_tags_not_written,
                                     copy_sound_digest, copy_cover, PlaylistFile::kNoTrack, index,
                                     converted});
      pending_bytes_ += bytes;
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
    std::unique_ptr<FileCopy>& copy = file_copies_[next_copy_];
    copy.reset(new FileCopy);
    copy->item = &item;
    copy->folder = folder;
    copy->temporary = work_->Sub(std::to_string(next_copy_ + 1));
    copy->companion_extension = CompanionExtension(request, next_copy_);
    copy->want_cover = covers_ && !item.video && !covered_folders_.count(folder);
    FileCopy* file = copy.get();
    copies_->Add(next_copy_,
                 [this, file](CopyAhead::Progress& progress) { CopyFile(*file, progress); });
  }
}

DeviceFileExporter::FileCopy DeviceFileExporter::TakeCopy(size_t index) {
  int last_step = -1;
  const bool go_on = copies_->Wait(index, [this, &last_step](int step) {
    last_step = step;
    return !observer_ || observer_->OnProgressStep(step);
  });
  FileCopy copy = std::move(*file_copies_[index]);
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

namespace {

// What the device library's callbacks of one copy work with.
struct CopyContext {
  CopyAhead::Progress* progress;
  CopyChecksum* checksum;
  uint64_t copied = 0;
  uint64_t total = UINT64_MAX;  // as the copy found it
  bool stopped = false;
};

int OnDeviceProgress(uint64_t total, uint64_t done, uint8_t state, void* user) {
  CopyContext* context = static_cast<CopyContext*>(user);
  context->copied = done;
  if (state == 0) context->total = total;
  if (context->progress->Step(DeviceFileExporter::ProgressStep(total, done, state))) return 0;
  context->stopped = true;
  return -1;
}

void OnDeviceData(const void* data, uint64_t size, void* user) {
  static_cast<CopyContext*>(user)->checksum->Add(data, size);
}

}  // namespace

void DeviceFileExporter::CopyFile(FileCopy& copy, CopyAhead::Progress& progress) const {
  const ExportItemInfo& item = *copy.item;
  ItemResult& result = copy.result;
  copy.extension = ExportNamer::DeviceExtension(item.path);
  // Asking costs a path walk on the device per file, so only an export
  // that skips what is there asks: the copy itself tells the size it
  // checks against.
  uint64_t device_size = kUnknownSize;
  if (skip_existing_) {
    int64_t device_time = 0;
    if (device_->GetFileInfo(item.path.utf8_str(), &device_size, &device_time)) {
      const int64_t time = item.time != 0 ? item.time : device_time;
      // A picture saved as JPEG has a size of its own: its name and time
      // tell. One that could not be converted went out as it is.
      // A song with the library's tags has a size of its own too.
      const bool tagged = write_tags_ && !item.video && SongTagWriter::Writes(copy.extension);
      if ((convert_heic_ && HeicJpegConverter::Converts(copy.extension) &&
           AlreadyThere(copy.folder, item.NameTitle(), "jpg", copy.companion_extension,
                        kUnknownSize, time, &result.final_path)) ||
          AlreadyThere(copy.folder, item.NameTitle(), copy.extension, copy.companion_extension,
                       tagged ? kUnknownSize : device_size, time, &result.final_path)) {
        result.outcome = Outcome::kAlreadyThere;
        return;
      }
    } else {
      device_size = kUnknownSize;
    }
  }
  std::unique_ptr<CopyChecksum> checksum(verify_ ? new CopyChecksum : nullptr);
  CopyContext context{&progress, checksum.get()};
  int error = 0;
  const bool copied =
      device_->ExportFile(item.path.utf8_str(), copy.temporary.c_str(), &OnDeviceProgress, &context,
                          checksum ? &OnDeviceData : nullptr, &error);
  copy.bytes = context.copied;
  if (!copied) {
    if (context.stopped) {
      result.outcome = Outcome::kStopped;
    } else {
      result.reason = ExportFailureReason::ForCopyError(error);
    }
    return;
  }
  // The copy's own idea of the size is the freshest; an empty file tells
  // none, and neither may a device that lost it.
  const uint64_t expected = context.total != kUnknownSize ? context.total : device_size;
  struct stat written;
  if (stat(copy.temporary.c_str(), &written) != 0) {
    result.reason = ExportFailureReason::ForLocalError(errno);
    return;
  }
  if (expected != kUnknownSize && static_cast<uint64_t>(written.st_size) != expected) {
    result.reason = static_cast<uint64_t>(written.st_size) < expected
                        ? ExportFailureReason::ShortCopy()
                        : ExportFailureReason::ChangedWhileCopied();
    return;
  }
  if (checksum) result.digest = checksum->Finish();
  bool tagged = false;
  bool cover_read = false;
  if (write_tags_ && !item.video) {
    WriteTags(copy, &tagged, &cover_read);
    if (!result.reason.empty()) return;
  }
  // The library gave it the device file's time; a picture takes the time
  // it was taken. Either as the disk keeps it, and tags written keep it.
  const struct timespec time =
      item.time != 0 ? timespec{static_cast<time_t>(item.time), 0} : written.st_mtim;
  const struct timespec stored = ExportFileTime::Storable(time);
  if (item.time != 0 || tagged || stored.tv_sec != written.st_mtim.tv_sec)
    ExportFileTime::Set(copy.temporary, stored);
  result.outcome = Outcome::kComplete;
  if (copy.want_cover && !cover_read)
    copy.cover = AlbumCover::EmbeddedJpeg(copy.temporary, copy.extension);
  if (convert_heic_ && HeicJpegConverter::Converts(copy.extension)) ConvertHeic(copy);
}

void DeviceFileExporter::WriteTags(FileCopy& copy, bool* tagged, bool* cover_read) const {
  if (!SongTagWriter::Writes(copy.extension)) {
    copy.tags_not_written = true;
    return;
  }
  std::string sound;
  if (!copy.result.digest.empty()) {
    if (CopyChecksum::OfFile(copy.temporary) != copy.result.digest) {
      copy.result.reason = ExportFailureReason::CopyDiffers();
      return;
    }
    // A song whose sound cannot be told from its tags could not be
    // verified once tagged: it goes as the device has it.
    AudioStream::Ranges pieces;
    if (!AudioStream::Find(copy.temporary, copy.extension, &pieces)) {
      copy.tags_not_written = true;
      return;
    }
    sound = CopyChecksum::OfPieces(copy.temporary, pieces);
  }
  const SongTagWriter::Result written = SongTagWriter::Write(
      copy.temporary, copy.extension, *copy.item, copy.want_cover ? &copy.cover : nullptr);
  *cover_read = written != SongTagWriter::Result::kNotWritable;
  switch (written) {
    case SongTagWriter::Result::kNotWritable:
      copy.tags_not_written = true;
      return;
    case SongTagWriter::Result::kFailed:
      copy.result.reason = ExportFailureReason::TagsNotSaved();
      return;
    case SongTagWriter::Result::kWritten:
      break;
  }
  *tagged = true;
  if (!sound.empty()) {
    copy.result.digest = sound;
    copy.sound_digest = true;
  }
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

std::string DeviceFileExporter::DigestOnDisk(const PendingFile& file) {
  if (!file.sound_digest) return CopyChecksum::OfFile(file.temporary);
  AudioStream::Ranges pieces;
  // Tags that lost their shape on the disk leave no sound to compare.
  if (!AudioStream::Find(file.temporary, file.extension, &pieces)) return "unreadable";
  return CopyChecksum::OfPieces(file.temporary, pieces);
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
  if (skip_existing_ && AlreadyThere(folder, item.title, "epub", "", *bytes,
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

bool DeviceFileExporter::AlreadyThere(const std::string& folder, const wxString& title,
                                      const std::string& extension,
                                      const std::string& companion_extension, uint64_t size,
                                      int64_t mtime, std::string* found) const {
  // The numbered names too: two items of one title, or an item changed
  // once, must not gain a numbered copy every time. The file has the time
  // as the disk keeps it.
  mtime = ExportFileTime::Storable(mtime);
  for (int number = 0; number <= 999999; ++number) {
    struct stat st;
    const std::string path =
        folder + "/" + ExportNamer::FileName(title, extension, number, limits_);
    if (lstat(path.c_str(), &st) != 0) {
      if (companion_extension.empty()) return false;
      const std::string companion =
          folder + "/" + ExportNamer::FileName(title, companion_extension, number, limits_);
      if (lstat(companion.c_str(), &st) != 0) return false;
      continue;
    }
    if (S_ISREG(st.st_mode) &&
        (size == kUnknownSize || static_cast<uint64_t>(st.st_size) == size) &&
        limits_.SameTime(static_cast<int64_t>(st.st_mtime), mtime)) {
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

void DeviceFileExporter::ConvertHeic(FileCopy& copy) const {
  // A copy that differs from what the device sent is not converted: the
  // check before its naming fails it.
  const std::string& digest = copy.result.digest;
  if (!digest.empty() && CopyChecksum::OfFile(copy.temporary) != digest) return;
  // Beside the copy, in the work folder: only a whole JPEG takes its place.
  const std::string jpeg = copy.temporary + ".jpg";
  int error = 0;
  HeicJpegConverter::Outcome outcome;
  {
    SlotLimit::Held core(*conversions_);
    outcome = HeicJpegConverter::Convert(copy.temporary, jpeg, &error);
  }
  if (outcome != HeicJpegConverter::Outcome::kConverted) {
    copy.warning = HeicJpegConverter::Reason(outcome, error);
    return;
  }
  LocalFiles::RemoveTree(copy.temporary);
  copy.temporary = jpeg;
  copy.extension = "jpg";
  copy.converted = true;
  // What the disk must give back for the JPEG once synced.
  if (!digest.empty()) copy.result.digest = CopyChecksum::OfFile(jpeg);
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
    // That sync took the earlier batches' names in this folder along.
    if (error == 0 && names_unsynced_on_ == work_->folder()) names_unsynced_on_.clear();
  }
  for (const PendingFile& file : pending_) {
    ItemResult result;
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
          !file.pairs_with.empty() && file.pairs_with == last_device_path_ ? last_number_ : 0);
    }
    last_device_path_ = file.device_path;
    last_number_ = result.number;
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
      LocalFiles::RemoveTree(file.temporary);
      summary->failures.push_back(
          ExportFailure{file.title, file.device_path, LocalReason(result.reason)});
      tally_->Failed(file.index);
      if (observer_)
        observer_->OnItemOutcome(ExportObserver::Outcome::kFailed, file.title, file.device_path,
                                 summary->failures.back().reason);
    }
  }
  // And the new names, in each folder that got one; the songs of many
  // albums at once with one sync of the whole file system, as a sync per
  // folder would cost far more. That sync waits for the next batch's,
  // which takes them along, or the end of the export: until then a power
  // cut leaves them in the work folder as if the batch had not been
  // committed, and never a partial file under a final name.
  std::set<std::string> folders;
  for (const PendingFile& file : pending_) folders.insert(file.folder);
  if (folders.size() > kSyncEachUpTo) {
    // Another folder's names (maybe on another disk) first.
    if (names_unsynced_on_ != work_->folder()) SyncNames();
    names_unsynced_on_ = work_->folder();
    folders.clear();
  }
  for (const std::string& folder : folders) {
    const int folder_fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_fd >= 0) {
      fsync(folder_fd);
      close(folder_fd);
    }
  }
  pending_.clear();
  pending_bytes_ = 0;
}

void DeviceFileExporter::SyncNames() {
  if (names_unsynced_on_.empty()) return;
  const int fd = open(names_unsynced_on_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    syncfs(fd);
    close(fd);
  }
  names_unsynced_on_.clear();
}

DeviceFileExporter::ItemResult DeviceFileExporter::CommitNumbered(
    const std::string& temporary, const std::string& folder, const wxString& title,
    const std::string& extension, const std::string& companion_extension, int first_number) {
  ItemResult result;
  // The first free number, as the rename itself decides: another program
  // may take a name meanwhile.
  for (int number = first_number;; ++number) {
    const std::string name = ExportNamer::FileName(title, extension, number, limits_);
    struct stat st;
    const bool companion_taken =
        !companion_extension.empty() &&
        lstat((folder + "/" + ExportNamer::FileName(title, companion_extension, number, limits_))
                  .c_str(),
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
