// One device file's copy into the work folder, run by a helper thread of
// the export: set up by the export's thread, then filled by the helper
// alone until the export's thread takes it.
#ifndef TABFERRO_EXPORT_DEVICE_FILE_COPY_H
#define TABFERRO_EXPORT_DEVICE_FILE_COPY_H

#include <wx/string.h>

#include <cstdint>
#include <string>

#include "export/export_item_info.h"
#include "export/export_item_result.h"

struct DeviceFileCopy {
  const ExportItemInfo* item = nullptr;
  std::string folder;
  std::string temporary;
  std::string companion_extension;
  // What became of it; the file in temporary has extension (the device
  // file's, or "jpg" once converted) and bytes.
  ExportItemResult result;
  std::string extension;
  uint64_t bytes = 0;
  wxString warning;        // why a HEIC picture stayed one
  bool converted = false;  // it became a JPEG
  bool tags_not_written = false;
  bool sound_digest = false;
  bool want_cover = false;  // its folder has no album picture yet
  std::string cover;
};

#endif
