#include "skin/domain_face.h"

#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "skin/face_config_map.h"

FaceConfigMap* gFaceConfigMap = new FaceConfigMap;

namespace {

struct PathNode {
  PathNode* parent;
  wxString path;
};

void StartElementHandler(void* user_data, const XML_Char* name, const XML_Char** attributes) {
  PathNode** current = static_cast<PathNode**>(user_data);
  PathNode* node = new PathNode{
      *current, (*current ? (*current)->path : wxString()) + "/" + wxString(name, wxConvLibc)};
  *current = node;
  if (!attributes[0]) return;

  wxRect* rect = new wxRect(0, 0, 0, 0);
  for (int i = 0; attributes[i]; i += 2) {
    const int value = std::atoi(attributes[i + 1]);
    if (std::strcmp(attributes[i], "x") == 0) {
      rect->x = value;
    } else if (std::strcmp(attributes[i], "y") == 0) {
      rect->y = value;
    } else if (std::strcmp(attributes[i], "width") == 0) {
      rect->width = value;
    } else {
      rect->height = value;
    }
  }
  wxRect*& slot = (*gFaceConfigMap)[node->path];
  delete slot;
  slot = rect;
}

void EndElementHandler(void* user_data, const XML_Char*) {
  PathNode** current = static_cast<PathNode**>(user_data);
  PathNode* ended = *current;
  if (!ended) return;
  *current = ended->parent;
  delete ended;
}

}  // namespace

int DomainFace::LoadFace(const wxString& path) {
  const std::string utf8_path = path.utf8_string();
  FILE* file = std::fopen(utf8_path.c_str(), "rb");
  if (!file) return -1;

  PathNode* current = nullptr;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &current);
  XML_SetElementHandler(parser, StartElementHandler, EndElementHandler);

  // The first failure, in a chunk or at the end of the file, is reported
  // once: a document cut off inside a tag only fails at the end.
  auto report_error = [&]() {
    std::fprintf(stderr, "%s at line %lu ->%s\n", XML_ErrorString(XML_GetErrorCode(parser)),
                 static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)), utf8_path.c_str());
  };
  bool failed = false;
  char* buffer = static_cast<char*>(std::malloc(1024));
  while (!std::feof(file)) {
    const size_t length = std::fread(buffer, 1, 1024, file);
    if (std::ferror(file)) break;
    if (XML_Parse(parser, buffer, static_cast<int>(length), 0) == XML_STATUS_ERROR) {
      report_error();
      failed = true;
      break;
    }
  }
  if (XML_Parse(parser, buffer, 0, 1) == XML_STATUS_ERROR && !failed) report_error();
  std::free(buffer);
  XML_ParserFree(parser);
  std::fclose(file);
  // A malformed file leaves open elements behind.
  while (current) EndElementHandler(&current, nullptr);
  return 0;
}
