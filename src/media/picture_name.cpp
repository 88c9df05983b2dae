#include "media/picture_name.h"

wxString PictureName::FileName(const wxString& path) {
  wxString name = path;
  name.Replace("\\", "/");
  return name.AfterLast('/');
}

wxString PictureName::FromPath(const wxString& path) {
  const wxString name = FileName(path);
  const wxString stem = name.BeforeLast('.');
  return stem.empty() ? name : stem;
}

bool PictureName::IsVideo(const wxString& path) {
  const wxString extension = path.AfterLast('.').Lower();
  return path.Contains(".") && (extension == "mov" || extension == "mp4" || extension == "m4v");
}
