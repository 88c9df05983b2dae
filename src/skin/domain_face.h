// Loads the face file (colours, a font size and the export button's slice
// geometry) into gFaceConfigMap.
#ifndef TABFERRO_SKIN_DOMAIN_FACE_H
#define TABFERRO_SKIN_DOMAIN_FACE_H

#include <wx/string.h>

class DomainFace {
 public:
  // 0 when the file opened (well formed or not), -1 when it could not.
  // A malformed file leaves the entries read before the error and writes
  // one line to standard error.
  static int LoadFace(const wxString& path);
};

#endif
