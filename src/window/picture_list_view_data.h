// What a row of a camera-roll or photo list carries for export.
#ifndef TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

#include <cstdint>

struct PictureListViewData : public wxClientData {
  // The strings are swapped in: wxString has no move constructor.
  PictureListViewData(unsigned long long size, wxString path, wxString name,
                      wxString companion_path, int64_t taken)
      : size(size), taken(taken) {
    this->path.swap(path);
    this->name.swap(name);
    this->companion_path.swap(companion_path);
  }
  unsigned long long size;
  wxString path;
  wxString name;            // display name, which the exported file keeps
  wxString companion_path;  // a Live Photo's video, exported with it
  int64_t taken;            // seconds since 1970 UTC, 0 when not known: the exported file's time
};

#endif
