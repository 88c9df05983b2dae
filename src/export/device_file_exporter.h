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
#include "export/device_file_copier.h"
#include "export/export_batch.h"
#include "export/export_catalog_info.h"
#include "export/export_item_result.h"
#include "export/export_observer.h"
#include "export/export_summary.h"
#include "export/file_system_limits.h"
#include "export/playlist_file.h"

class Device;
class ExportDestinationCheck;
class ExportItemTally;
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
  // A batch is committed once it holds this much or is this old, and when
  // the export ends or moves to another folder.
  static constexpr uint64_t kBatchBytes = 256ull << 20;
  static constexpr std::chrono::milliseconds kBatchAge{1000};

 private:
  using ItemResult = ExportItemResult;
  using Outcome = ExportItemResult::Outcome;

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
  DeviceFileCopy TakeCopy(size_t index);
  // bytes: the packed book's size.
  ItemResult ExportBook(const ExportItemInfo& item, const std::string& folder,
                        const std::string& temporary, uint64_t* bytes);
  // The reason for a failure that may come from the work folder having been
  // removed meanwhile.
  wxString LocalReason(const wxString& reason) const;
  // Gives folder its album picture, "cover.jpg", unless it has one.
  void WriteCover(const std::string& folder, const std::string& jpeg, ExportSummary* summary);
  // Writes the playlist file of the items exported so far, once they all
  // have their names.
  void FinishPlaylist(ExportSummary* summary);
  // Removes the layout's folders this export made that stayed empty: the
  // album folders of songs that failed or were stopped.
  void RemoveEmptyFolders();
  // Makes the pending files durable, then gives each its final name.
  void CommitPending(ExportSummary* summary);
  // Counts and reports a file of a committed batch: named, or failed.
  void Committed(const PendingFile& file, const ItemResult& result, ExportSummary* summary);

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
  // Complete files of the current work folder not yet committed.
  ExportBatch pending_;
  bool convert_heic_ = false;
  DateFolders by_date_ = DateFolders::kNone;
  // A playlist export: the playlist being exported, its folder and file.
  bool playlists_ = false;
  wxString playlist_name_;
  std::string playlist_folder_;
  PlaylistFile playlist_;
  // What the copies run. Outlives the copies.
  std::unique_ptr<DeviceFileCopier> copier_;
  // The copies of this item and the next ones; every item before
  // next_copy_ has been queued or passed over.
  std::unique_ptr<CopyAhead> copies_;
  std::map<size_t, std::unique_ptr<DeviceFileCopy>> file_copies_;
  size_t next_copy_ = 0;
  bool skip_existing_ = false;
  bool verify_ = false;
  // Album folders of the music layout get a "cover.jpg" from their songs;
  // the folders that have one.
  bool covers_ = false;
  std::set<std::string> covered_folders_;
  // The layout's folders made by this export, parents first.
  std::vector<std::string> made_folders_;
  int covers_written_ = 0;
};

#endif
