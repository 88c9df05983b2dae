// An EPUB kept on the device as one file, unpacked for export.
#include "book_unpacker.h"
#include "fuzz_folder.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder folder;
  folder.Write("book.epub", data, size);
  korv::TempFolder out;
  if (out.Create()) korv::BookUnpacker::Unpack(folder.path() + "/book.epub", out.path());
  return 0;
}
