// Copies the items of one export request from a device into folders on the
// computer: safe and numbered names, a sub-folder per catalog or playlist,
// Copies the items of one export request from a device into folders on the
// computer: safe and numbered names, a sub-folder per catalog or playlist,
// e-books kept as folders packed into one ".epub", HEIC pictures turned
// into JPEGs when asked, a ".m3u8" file for each playlist. A file appears
// under its final name only once it is complete, whole (as long as the
// device file) and dated with the item's own time; every item that did not
// arrive is counted with its reason. On request, items whose file the
// folder holds already are skipped, and each copy is read back and
// compared with what the device sent.
#ifndef TABFERRO_EXPORT_DEVICE_FILE_EXPORTER_H
#define TABFERRO_EXPORT_DEVICE_FILE_EXPORTER_H

#include <wx/string.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "export/copy_ahead.h"
#include "export/export_catalog_info.h"
#include "export/export_observer.h"
#include "export/export_summary.h"
#include "export/file_system_limits.h"
#include "export/playlist_file.h"

class Device;
class ExportDestinationCheck;
class ExportItemTally;
class SlotLimit;
class WorkFolder;

class DeviceFileExporter {
 public:
  // What tells the age of a batch.
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // device may be null (the device is gone): every item then fails.
  // observer may be null: nothing is reported and nothing stops the export.
  DeviceFileExporter(Device* device, ExportObserver* observer,
                     Clock clock = std::chrono::steady_clock::now);
  ~DeviceFileExporter();

  // Runs the whole request on the calling thread.
  ExportSummary Run(ExportCatalogInfo& request);

  // "Exporting 1 of 3 files: Title"
  static wxString ProgressText(size_t index, size_t count, const wxString& title);
  // The translated format of ProgressText for count items, and the text
  // made with it.
  static wxString ProgressFormat(size_t count);
  static wxString ProgressText(const wxString& format, size_t index, size_t count,
                               const wxString& title);
  // The gauge position, 0 to 10000, for one call of the device library's
  // progress callback.
  static int ProgressStep(uint64_t total, uint64_t done, uint8_t state);

  // A batch is committed once it holds this much or is this old, and when
  // the export ends or moves to another folder.
  static constexpr uint64_t kBatchBytes = 256ull << 20;
  static constexpr std::chrono::milliseconds kBatchAge{1000};
  // Batches of at most this many files are synced file by file.
  static constexpr size_t kSyncEachUpTo = 8;

 private:
  // A file is complete when all of it is in the work folder, written when
  // it has its final name.
  enum class Outcome { kComplete, kWritten, kAlreadyThere, kFailed, kStopped };
  struct ItemResult {
    Outcome outcome = Outcome::kFailed;
    std::string final_path;   // when written, or the file found already there
    int number = 0;           // of the final name, when written
    wxString reason;          // when failed
    bool stop_after = false;  // a stop asked for when the item was (nearly) done
    std::string digest;       // when complete and verifying: the checksum to find
  };
  // A complete file waiting in the work folder for its batch to be synced.
  struct PendingFile {
    std::string temporary;
    std::string folder;
    wxString title;
    wxString device_path;
    std::string extension;
    wxString pairs_with;
    // The extension of the Live Photo video that follows this picture, ""
    // for none: the picture takes a number whose video name is free too.
    std::string companion_extension;
    std::string digest;             // "" when not verifying
    wxString name_title;            // what the file is named after
    std::string base_folder;        // of its group: where its work folder and playlist are
    bool tags_not_written = false;  // asked for, but not written
    bool sound_digest = false;      // digest is of its sound alone (see AudioStream)
    std::string cover;              // JPEG for its album folder, "" for none
    size_t playlist_track = PlaylistFile::kNoTrack;
    size_t index = 0;        // in the request's list
    bool converted = false;  // a HEIC picture turned into a JPEG
  };

  // One device file's copy into the work folder, run by a helper of
  // copies_: set up by the export's thread, then filled by the helper alone
  // until the export's thread takes it.
  struct FileCopy {
    const ExportItemInfo* item = nullptr;
    std::string folder;
    std::string temporary;
    std::string companion_extension;
    // What became of it; the file in temporary has extension (the device
    // file's, or "jpg" once converted) and bytes.
    ItemResult result;
    std::string extension;
    uint64_t bytes = 0;
    wxString warning;        // why a HEIC picture stayed one
    bool converted = false;  // it became a JPEG
    bool tags_not_written = false;
    bool sound_digest = false;
    bool want_cover = false;  // its folder has no album picture yet
    std::string cover;
  };

  ExportSummary RunItems(ExportCatalogInfo& request);
  ItemResult ExportItem(const std::string& root, const ExportCatalogInfo& request, size_t index,
                        std::string* folder, ExportSummary* summary);
  // The Live Photo video's extension when the item after index is the
  // video of this one, else "".
  static std::string CompanionExtension(const ExportCatalogInfo& request, size_t index);
  // The folder of the item's group, and the folder its file goes to: the
  // same, or a folder of the music layout below it.
  std::string BaseFolderOf(const std::string& root, const ExportItemInfo& item) const;
  std::string FolderOf(const std::string& root, const ExportItemInfo& item) const;
  // Gives the items of no known day the day they were taken or, failing
  // that, the device file's day; a Live Photo's video its picture's.
  void FillMissingDays(ExportCatalogInfo& request) const;
  // Queues the copies of index and the files after it that go into the
  // current work folder too, as far as copies_ looks ahead.
  void CopyAheadFrom(const std::string& root, const ExportCatalogInfo& request, size_t index);
  // Waits for the copy of index (queued) and takes what it found.
  FileCopy TakeCopy(size_t index);
  // The copy of one file, on a helper thread: looked for in the folder
  // first when skipping existing files, then copied, checked and, when
  // asked, converted.
  void CopyFile(FileCopy& copy, CopyAhead::Progress& progress) const;
  // bytes: the packed book's size.
  ItemResult ExportBook(const ExportItemInfo& item, const std::string& folder,
                        const std::string& temporary, uint64_t* bytes);
  // Whether folder holds the file of title and extension already: under its
  // name or one of its numbered names, of that size (any, for kUnknownSize)
  // and modification time; found is the file's path then. The numbers are
  // looked at while the name or, for a Live Photo's picture, the name with
  // companion_extension is taken.
  bool AlreadyThere(const std::string& folder, const wxString& title, const std::string& extension,
                    const std::string& companion_extension, uint64_t size, int64_t mtime,
                    std::string* found) const;
  // The reason for a failure that may come from the work folder having been
  // removed meanwhile.
  wxString LocalReason(const wxString& reason) const;
  // Replaces a complete HEIC file by its JPEG, or keeps it and says why
  // in copy.warning; waits for one of conversions_ first.
  void ConvertHeic(FileCopy& copy) const;
  // Writes the library's tags into a complete song's copy. When verifying,
  // the copy is first checked against the device's bytes as a whole, and
  // its digest becomes that of its sound, which the tags leave alone.
  // tagged: whether the file changed; cover_read: whether copy.cover was
  // read meanwhile (when copy.want_cover).
  void WriteTags(FileCopy& copy, bool* tagged, bool* cover_read) const;
  // Gives folder its album picture, "cover.jpg", unless it has one.
  void WriteCover(const std::string& folder, const std::string& jpeg, ExportSummary* summary);
  // The digest a pending file is checked with once on the disk.
  static std::string DigestOnDisk(const PendingFile& file);
  // Writes the playlist file of the items exported so far, once they all
  // have their names.
  void FinishPlaylist(ExportSummary* summary);
  // Makes the pending files durable, then gives each its final name.
  void CommitPending(ExportSummary* summary);
  // Makes the names given by earlier batches durable.
  void SyncNames();
  // Gives the finished file in the work folder its final name, numbered
  // from first_number on while names are taken, or while the name with
  // companion_extension is (a Live Photo's picture, whose video follows).
  ItemResult CommitNumbered(const std::string& temporary, const std::string& folder,
                            const wxString& title, const std::string& extension,
                            const std::string& companion_extension, int first_number);

  // Whether a commit that failed with error failed for the name itself: the
  // file is there to be named, and the folder takes other new names.
  static bool NameRefused(int error, const std::string& temporary, const std::string& folder);

  Device* device_;
  ExportObserver* observer_;
  // Checked before the first copy: what the folder refuses, its limits.
  std::unique_ptr<ExportDestinationCheck> destination_;
  FileSystemLimits limits_;
  // The outcome per item, for the summary.
  std::unique_ptr<ExportItemTally> tally_;
  Clock clock_;
  // The work folder of the destination folder in use; one for all the items
  // that go there.
  std::unique_ptr<WorkFolder> work_;
  // Complete files of the current work folder not yet committed: syncing
  // each file on its own would cost more than the copy.
  std::vector<PendingFile> pending_;
  uint64_t pending_bytes_ = 0;
  std::chrono::steady_clock::time_point pending_since_;
  // A folder on the disk whose new names of many folders wait for a sync
  // of the whole file system: the next batch's, or the one at the end;
  // "" for none.
  std::string names_unsynced_on_;
  bool convert_heic_ = false;
  DateFolders by_date_ = DateFolders::kNone;
  // A playlist export: the playlist being exported, its folder and file.
  bool playlists_ = false;
  wxString playlist_name_;
  std::string playlist_folder_;
  PlaylistFile playlist_;
  // Pictures converted at once: one a core. Outlives the copies.
  std::unique_ptr<SlotLimit> conversions_;
  // The copies of this item and the next ones; every item before
  // next_copy_ has been queued or passed over.
  std::unique_ptr<CopyAhead> copies_;
  std::map<size_t, std::unique_ptr<FileCopy>> file_copies_;
  size_t next_copy_ = 0;
  // The last file committed, for the video of a Live Photo that follows.
  wxString last_device_path_;
  int last_number_ = 0;
  static constexpr uint64_t kUnknownSize = UINT64_MAX;
  bool skip_existing_ = false;
  bool verify_ = false;
  bool write_tags_ = false;
  // Album folders of the music layout get a "cover.jpg" from their songs;
  // the folders that have one.
  bool covers_ = false;
  std::set<std::string> covered_folders_;
  int covers_written_ = 0;
};

#endif
