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
  auto channel = [](int value) { return static_cast<unsigned char>(value & 0xff); };
  return wxColour(channel(rect.x), channel(rect.y), channel(rect.width), 255);
}

int FaceValue::FontSize(const char* key, int fallback) {
  const auto found = gFaceConfigMap->find(key);
  return found == gFaceConfigMap->end() || found->second->height <= 0 ? fallback
                                                                      : found->second->height;
}
