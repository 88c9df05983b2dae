// An iPod's SysInfo and SysInfoExtended, which libgpod reads after the
// library's checks: the first byte chooses the file, the rest is its
// content.
#include "catalog_lists.h"
#include "folder_file_access.h"
#include "fuzz_folder.h"
#include "ipod_reader.h"

namespace {

const char* const kFiles[] = {"iPod_Control/Device/SysInfo",
                              "iPod_Control/Device/SysInfoExtended"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static FuzzFolder device;
  size_t chosen = data[0] % 2;
  for (size_t i = 0; i < 2; ++i)
    if (i == chosen)
      device.Write(kFiles[i], data + 1, size - 1);
    else
      device.Remove(kFiles[i]);
  korv::FolderFileAccess files(device.path());
  korv::MediaCatalog catalog;
  korv::IpodReader(files).Read(catalog);
  BuildEveryList(catalog);
  return 0;
}
