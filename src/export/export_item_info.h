// One file or e-book to export.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_INFO_H
#define TABFERRO_EXPORT_EXPORT_ITEM_INFO_H

#include <wx/string.h>

#include <cstdint>

class ExportItemInfo {
 public:
  ExportItemInfo() {}
  ExportItemInfo(const wxString& path, const wxString& group, const wxString& title)
      : path(path), group(group), title(title) {}
  virtual ~ExportItemInfo() {}

  wxString path;   // on the device; an e-book may be a folder ending in ".epub"
  wxString group;  // book catalog or playlist: a sub-folder of the export folder
  wxString title;  // the output name is made from it
  // For an exported playlist's file.
  wxString artist;
  uint64_t milliseconds = 0;  // play time; 0 when not known
};

#endif
