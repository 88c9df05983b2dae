// What a row of the shared content list carries for export.
#ifndef TABFERRO_WINDOW_PUBLIC_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PUBLIC_LIST_VIEW_DATA_H

#include <wx/clntdata.h>
#include <wx/string.h>

struct PublicListViewData : public wxClientData {
  // The strings are swapped in: wxString has no move constructor.
  PublicListViewData(int kind, unsigned long long size, wxString path, wxString group,
                     wxString title)
      : kind(kind), size(size) {
    this->path.swap(path);
    this->group.swap(group);
    this->title.swap(title);
  }
  int kind;                 // CatalogType of the fill that made the row
  unsigned long long size;  // bytes
  wxString path;            // on the device
  wxString group;           // book catalog or playlist, else empty
  wxString title;           // the exported file's name comes from it
};

#endif
