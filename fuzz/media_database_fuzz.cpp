// The iOS media database, opened as the library opens a device's file and
// read into the lists.
#include "catalog_lists.h"
#include "fuzz_folder.h"
#include "media_library.h"
#include "sqlite_database.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  folder.Write("MediaLibrary.sqlitedb", data, size);
  korv::SqliteDatabase db;
  korv::MediaCatalog catalog;
  if (db.Open(folder.path() + "/MediaLibrary.sqlitedb", korv::SqliteDatabase::kImmutable) &&
      korv::MediaLibrary(db).Read(catalog))
    BuildEveryList(catalog);
  return 0;
}
