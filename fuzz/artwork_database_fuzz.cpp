// An iPod's photo database: the library's check, and libgpod's parser on
// whatever the check lets through (a crash there is a gap in the check).
#include <gpod/itdb.h>

#include "artwork_database_check.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  if (!korv::ArtworkDatabaseCheck::IsSound(file)) return 0;
  static FuzzFolder ipod;
  static bool made = false;
  if (!made) {
    // A model with photos: libgpod reads the database by its formats.
    ipod.Write("iPod_Control/Device/SysInfo", "ModelNumStr: MA450\n");
    made = true;
  }
  ipod.Write("Photos/Photo Database", file);
  GError* error = nullptr;
  Itdb_PhotoDB* photos = itdb_photodb_parse(ipod.path().c_str(), &error);
  if (photos) itdb_photodb_free(photos);
  if (error) g_error_free(error);
  return 0;
}
