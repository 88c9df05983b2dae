// Copies one device file into the export's work folder, on a helper
// thread: looked for in the folder first when skipping existing files,
// then copied, checked against the device's size (and bytes, when
// verifying), tagged with the library's tags (and album picture, when the
// song has none) and, when asked, turned from HEIC into JPEG.
#ifndef TABFERRO_EXPORT_DEVICE_FILE_COPIER_H
#define TABFERRO_EXPORT_DEVICE_FILE_COPIER_H

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <string>

#include "export/copy_ahead.h"
#include "export/device_file_copy.h"
#include "export/file_system_limits.h"

class Device;
class SlotLimit;

class DeviceFileCopier {
 public:
  // What to do besides the copy.
  struct Options {
    bool skip_existing = false;
    bool verify = false;
    bool write_tags = false;
    bool convert_heic = false;
  };
  static constexpr uint64_t kUnknownSize = UINT64_MAX;

  DeviceFileCopier(Device* device, const FileSystemLimits& limits, const Options& options);
  ~DeviceFileCopier();

  // Fills copy; safe to run on several threads at once, a copy each.
  void Copy(DeviceFileCopy& copy, CopyAhead::Progress& progress) const;

  // Whether folder holds the file of title and extension already: under its
  // name or one of its numbered names, of that size (any, for kUnknownSize)
  // and modification time; found is the file's path then. The numbers are
  // looked at while the name or, for a Live Photo's picture, the name with
  // companion_extension is taken.
  bool AlreadyThere(const std::string& folder, const wxString& title, const std::string& extension,
                    const std::string& companion_extension, uint64_t size, int64_t mtime,
                    std::string* found) const;

  // The gauge position, 0 to 10000, for one call of the device library's
  // progress callback.
  static int ProgressStep(uint64_t total, uint64_t done, uint8_t state);

 private:
  // Replaces a complete HEIC file by its JPEG, or keeps it and says why
  // in copy.warning; waits for one of conversions_ first.
  void ConvertHeic(DeviceFileCopy& copy) const;
  // Writes the library's tags into a complete song's copy. When verifying,
  // the copy is first checked against the device's bytes as a whole, and
  // its digest becomes that of its sound, which the tags leave alone.
  // tagged: whether the file changed; cover_read: whether copy.cover was
  // read meanwhile (when copy.want_cover).
  void WriteTags(DeviceFileCopy& copy, bool* tagged, bool* cover_read) const;
  // The album picture the device's library keeps for the item's song, "" for
  // none.
  std::string LibraryPicture(const ExportItemInfo& item) const;

  Device* device_;
  FileSystemLimits limits_;
  Options options_;
  // Pictures converted at once: one a core.
  std::unique_ptr<SlotLimit> conversions_;
};

#endif
