#include "common/picture_name.h"

wxString PictureName::FromPath(const wxString& path) {
  wxString name = path;
  name.Replace("\\", "/");
  name = name.AfterLast('/');
  const wxString stem = name.BeforeLast('.');
  return stem.empty() ? name : stem;
}
