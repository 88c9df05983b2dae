// What a row of a camera-roll or photo list carries for export.
#ifndef TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PICTURE_LIST_VIEW_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

struct PictureListViewData : public wxClientData {
  PictureListViewData(unsigned long long size, const wxString& path) : size(size), path(path) {}
  unsigned long long size;
  wxString path;
};

#endif
