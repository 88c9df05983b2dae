// The skin's face file, read with expat.
#include <stdio.h>
#include <wx/init.h>

#include "fuzz_folder.h"
#include "skin/domain_face.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static wxInitializer toolkit;
  static FuzzFolder folder;
  folder.Write("face.xml", data, size);
  DomainFace::LoadFace(wxString::FromUTF8(folder.path() + "/face.xml"));
  return 0;
}
