// What a row of a camera-roll or photo list carries for export.
#ifndef TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

struct PictureListViewData : public wxClientData {
  PictureListViewData(unsigned long long size, wxString path, wxString name,
                      wxString companion_path, wxString time)
      : size(size),
        path(std::move(path)),
        name(std::move(name)),
        companion_path(std::move(companion_path)),
        time(std::move(time)) {}
  unsigned long long size;
  wxString path;
  wxString name;            // display name, which the exported file keeps
  wxString companion_path;  // a Live Photo's video, exported with it
  wxString time;            // as the list shows it; the exported file is dated by it
};

#endif
