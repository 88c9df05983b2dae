// The name a picture is shown and exported under: the last component of its
// device path without the extension (DCIM/100APPLE/IMG_0001.JPG gives
// IMG_0001; .hidden stays .hidden; a.b.c gives a.b).
#ifndef TABFERRO_MEDIA_PICTURE_NAME_H
#define TABFERRO_MEDIA_PICTURE_NAME_H

#include <wx/string.h>

class PictureName {
 public:
  static wxString FromPath(const wxString& path);
  // The last component of the path with its extension, as the lists show it.
  static wxString FileName(const wxString& path);
  // Whether the path names a camera video (".MOV", ".MP4", ".M4V").
  static bool IsVideo(const wxString& path);
};

#endif
