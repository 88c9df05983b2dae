// What a row of a camera-roll or photo list carries for export.
#ifndef TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

struct PictureListViewData : public wxClientData {
  // The strings are swapped in: wxString has no move constructor.
  PictureListViewData(unsigned long long size, wxString path, wxString name,
                      wxString companion_path, wxString time)
      : size(size) {
    this->path.swap(path);
    this->name.swap(name);
    this->companion_path.swap(companion_path);
    this->time.swap(time);
  }
  unsigned long long size;
  wxString path;
  wxString name;            // display name, which the exported file keeps
  wxString companion_path;  // a Live Photo's video, exported with it
  wxString time;            // as the list shows it; the exported file is dated by it
};

#endif
