#include "export/device_file_copier.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "export/album_cover.h"
#include "export/audio_stream.h"
#include "export/copy_checksum.h"
#include "export/export_failure_reason.h"
#include "export/export_file_time.h"
#include "export/export_namer.h"
#include "export/heic_jpeg_converter.h"
#include "export/local_files.h"
#include "export/slot_limit.h"
#include "export/song_tag_writer.h"
#include "media/device.h"

DeviceFileCopier::DeviceFileCopier(Device* device, const FileSystemLimits& limits,
                                   const Options& options)
    : device_(device), limits_(limits), options_(options) {
  // Conversions want every core, but no more pictures are converted at
  // once than there are cores.
  conversions_.reset(new SlotLimit(std::max(std::thread::hardware_concurrency(), 1u)));
}

DeviceFileCopier::~DeviceFileCopier() {}

int DeviceFileCopier::ProgressStep(uint64_t total, uint64_t done, uint8_t state) {
  if (state == 1) return 10000;
  if (state != 0 || total == 0) return 0;
  if (done >= total) return 10000;
  return static_cast<int>(static_cast<unsigned __int128>(done) * 10000 / total);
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
  if (context->progress->Step(DeviceFileCopier::ProgressStep(total, done, state))) return 0;
  context->stopped = true;
  return -1;
}

void OnDeviceData(const void* data, uint64_t size, void* user) {
  static_cast<CopyContext*>(user)->checksum->Add(data, size);
}

}  // namespace

void DeviceFileCopier::Copy(DeviceFileCopy& copy, CopyAhead::Progress& progress) const {
  const ExportItemInfo& item = *copy.item;
  ExportItemResult& result = copy.result;
  copy.extension = ExportNamer::DeviceExtension(item.path);
  // Asking costs a path walk on the device per file, so only an export
  // that skips what is there asks: the copy itself tells the size it
  // checks against.
  uint64_t device_size = kUnknownSize;
  if (options_.skip_existing) {
    int64_t device_time = 0;
    if (device_->GetFileInfo(item.path.utf8_str(), &device_size, &device_time)) {
      const int64_t time = item.time != 0 ? item.time : device_time;
      // A picture saved as JPEG has a size of its own: its name and time
      // tell. One that could not be converted went out as it is.
      // A song with the library's tags has a size of its own too.
      const bool tagged =
          options_.write_tags && !item.video && SongTagWriter::Writes(copy.extension);
      if ((options_.convert_heic && HeicJpegConverter::Converts(copy.extension) &&
           AlreadyThere(copy.folder, item.NameTitle(), "jpg", copy.companion_extension,
                        kUnknownSize, time, &result.final_path)) ||
          AlreadyThere(copy.folder, item.NameTitle(), copy.extension, copy.companion_extension,
                       tagged ? kUnknownSize : device_size, time, &result.final_path)) {
        result.outcome = ExportItemResult::Outcome::kAlreadyThere;
        return;
      }
    } else {
      device_size = kUnknownSize;
    }
  }
  std::unique_ptr<CopyChecksum> checksum(options_.verify ? new CopyChecksum : nullptr);
  CopyContext context{&progress, checksum.get()};
  int error = 0;
  const bool copied =
      device_->ExportFile(item.path.utf8_str(), copy.temporary.c_str(), &OnDeviceProgress, &context,
                          checksum ? &OnDeviceData : nullptr, &error);
  copy.bytes = context.copied;
  if (!copied) {
    if (context.stopped) {
      result.outcome = ExportItemResult::Outcome::kStopped;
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
  if (options_.write_tags && !item.video) {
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
  result.outcome = ExportItemResult::Outcome::kComplete;
  if (copy.want_cover && !cover_read)
    copy.cover = AlbumCover::EmbeddedJpeg(copy.temporary, copy.extension);
  // A song that keeps no picture of its own (untagged, or of a format
  // without pictures) still gives its folder the library's.
  if (copy.want_cover && copy.cover.empty()) copy.cover = LibraryPicture(item);
  if (options_.convert_heic && HeicJpegConverter::Converts(copy.extension)) ConvertHeic(copy);
}

void DeviceFileCopier::WriteTags(DeviceFileCopy& copy, bool* tagged, bool* cover_read) const {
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
  const ExportItemInfo& item = *copy.item;
  const SongTagWriter::Result written = SongTagWriter::Write(
      copy.temporary, copy.extension, item, copy.want_cover ? &copy.cover : nullptr,
      [this, &item]() { return LibraryPicture(item); });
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

bool DeviceFileCopier::AlreadyThere(const std::string& folder, const wxString& title,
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

std::string DeviceFileCopier::LibraryPicture(const ExportItemInfo& item) const {
  std::string jpeg;
  if (!device_->ReadArtwork(item.path.utf8_str(), &jpeg)) jpeg.clear();
  return jpeg;
}

void DeviceFileCopier::ConvertHeic(DeviceFileCopy& copy) const {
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
