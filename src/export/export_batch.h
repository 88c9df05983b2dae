// The complete files of an export that wait in the work folder to be made
// durable together: syncing each file on its own would cost more than its
// copy. A commit syncs their data first and gives them their final names
// after, so that a power cut leaves them in the work folder, which the next
// export clears, and never a final name on a partial file.
#ifndef TABFERRO_EXPORT_EXPORT_BATCH_H
#define TABFERRO_EXPORT_EXPORT_BATCH_H

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/export_item_result.h"
#include "export/file_system_limits.h"
#include "export/pending_file.h"

class WorkFolder;

class ExportBatch {
 public:
  // Batches of at most this many files are synced file by file.
  static constexpr size_t kSyncEachUpTo = 8;
  // What became of a file of the batch: written, or failed with a reason
  // (its work copy is gone then).
  using FileDone = std::function<void(const PendingFile& file, const ExportItemResult& result)>;

  bool empty() const { return files_.empty(); }
  uint64_t bytes() const { return bytes_; }
  // When its first file came.
  std::chrono::steady_clock::time_point since() const { return since_; }

  void Add(PendingFile file, uint64_t bytes, std::chrono::steady_clock::time_point now);
  PendingFile& Last() { return files_.back(); }

  // Makes the files of work durable, then gives each its final name; the
  // batch is empty afterwards.
  void Commit(const WorkFolder& work, const FileSystemLimits& limits, const FileDone& done);
  // Makes the names given by earlier batches durable.
  void SyncNames();

 private:
  // Gives the finished file in the work folder its final name, numbered
  // from first_number on while names are taken, or while the name with
  // companion_extension is (a Live Photo's picture, whose video follows).
  static ExportItemResult CommitNumbered(const std::string& temporary, const std::string& folder,
                                         const wxString& title, const std::string& extension,
                                         const std::string& companion_extension, int first_number,
                                         const FileSystemLimits& limits);
  // Whether a commit that failed with error failed for the name itself: the
  // file is there to be named, and the folder takes other new names.
  static bool NameRefused(int error, const std::string& temporary, const std::string& folder);
  // The digest a pending file is checked with once on the disk.
  static std::string DigestOnDisk(const PendingFile& file);

  std::vector<PendingFile> files_;
  uint64_t bytes_ = 0;
  std::chrono::steady_clock::time_point since_;
  // A folder on the disk whose new names of many folders wait for a sync
  // of the whole file system: the next batch's, or the one at the end;
  // "" for none.
  std::string names_unsynced_on_;
  // The last file committed, for the video of a Live Photo that follows.
  wxString last_device_path_;
  int last_number_ = 0;
};

#endif
