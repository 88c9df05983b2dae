// One file or e-book to export.
#ifndef TABFERRO_EXPORT_EXPORT_ITEM_INFO_H
#define TABFERRO_EXPORT_EXPORT_ITEM_INFO_H

#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/album_numbers.h"

class ExportItemInfo {
 public:
  ExportItemInfo() {}
  ExportItemInfo(const wxString& device_path, const wxString& group_name,
                 const wxString& title_text, int64_t seconds = 0)
      : path(device_path), group(group_name), title(title_text), time(seconds) {}
  virtual ~ExportItemInfo() {}

  wxString path;   // on the device; an e-book may be a folder ending in ".epub"
  wxString group;  // book catalog or playlist: a sub-folder of the export folder
  wxString title;  // the output name is made from it
  // For the video of a Live Photo, which follows its picture in the list:
  // the picture's path. The video takes the name and number the picture
  // got, with its own extension, so that IMG_0001.HEIC goes out with
  // IMG_0001.MOV.
  wxString pairs_with;
  // Seconds since the epoch the exported file is dated (a picture's capture
  // time); 0: the device file's own time.
  int64_t time = 0;
  // The day a picture was taken as the phone showed it, "2024-06-30"; ""
  // when not known. Date folders are named after it.
  std::string day;
  // For an exported playlist's file.
  wxString artist;
  uint64_t milliseconds = 0;  // play time; 0 when not known
  // Bytes of the device file as its list tells, for the check of the
  // export folder's room; 0 when not known (a book's folder).
  uint64_t size = 0;
  // Songs and other tracks: what the music layout files them by, as the
  // device's library knows it (numbers 0 when not known).
  wxString album;
  wxString album_artist;
  wxString genre;
  wxString composer;
  AlbumNumbers numbers;
  // A playlist's movie or TV show: filed by its title like every movie,
  // not by album, and without song tags.
  bool video = false;
  // Set by the music layout: the folders below the group's folder, device
  // text still to be made names, and the text the file is named after
  // instead of the title ("" for the title).
  std::vector<wxString> layout_folders;
  wxString file_title;

  const wxString& NameTitle() const { return file_title.empty() ? title : file_title; }
};

#endif
