#include "skin/face_value.h"

#include "skin/face_config_map.h"

wxRect FaceValue::Rect(const char* key, const wxRect& fallback) {
  const auto found = gFaceConfigMap->find(key);
  return found == gFaceConfigMap->end() ? fallback : *found->second;
}

wxColour FaceValue::Colour(const char* key, const wxColour& fallback) {
  const auto found = gFaceConfigMap->find(key);
  if (found == gFaceConfigMap->end()) return fallback;
  const wxRect& rect = *found->second;
  return wxColour(rect.x & 0xff, rect.y & 0xff, rect.width & 0xff, 255);
}

int FaceValue::FontSize(const char* key, int fallback) {
  const auto found = gFaceConfigMap->find(key);
  return found == gFaceConfigMap->end() || found->second->height <= 0 ? fallback
                                                                      : found->second->height;
}
