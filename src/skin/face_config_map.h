// The face values by key ("/face/menu/text-normal-colour", ...), filled
// once at start-up from the face file.
#ifndef TABFERRO_SKIN_FACE_CONFIG_MAP_H
#define TABFERRO_SKIN_FACE_CONFIG_MAP_H

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <map>

// Plain, case-sensitive, character by character.
struct FaceConfigMapCmp {
  bool operator()(const wxString& a, const wxString& b) const { return a.compare(b) < 0; }
};

using FaceConfigMap = std::map<wxString, wxRect*, FaceConfigMapCmp>;

// Created empty before the program starts; entries are never removed.
extern FaceConfigMap* gFaceConfigMap;

#endif
