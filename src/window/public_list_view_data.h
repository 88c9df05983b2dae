// What a row of the shared content list carries for export.
#ifndef TABFERRO_WINDOW_PUBLIC_LIST_VIEW_DATA_H
#define TABFERRO_WINDOW_PUBLIC_LIST_VIEW_DATA_H

#include <wx/clntdata.h>

#include <string>

// The texts are kept in UTF-8: a list of 20,000 songs holds them once per
// row, and a wxString takes four bytes a letter.
struct PublicListViewData : public wxClientData {
  PublicListViewData(int kind, unsigned long long size, std::string path, std::string group,
                     std::string title)
      : kind(kind),
        size(size),
        path(std::move(path)),
        group(std::move(group)),
        title(std::move(title)) {}
  int kind;                 // CatalogType of the fill that made the row
  unsigned long long size;  // bytes
  std::string path;         // on the device
  std::string group;        // book catalog or playlist, else empty
  std::string title;        // the exported file's name comes from it
};

#endif
