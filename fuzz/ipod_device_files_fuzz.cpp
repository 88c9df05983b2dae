// An iPod's SysInfo and SysInfoExtended, which libgpod reads after the
// library's checks: the first byte chooses the file, the rest is its
// content.
#include "catalog_lists.h"
#include "folder_file_access.h"
#include "fuzz_folder.h"
#include "ipod_reader.h"

namespace {

const std::vector<std::string> kFiles = {"iPod_Control/Device/SysInfo",
                                         "iPod_Control/Device/SysInfoExtended"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FuzzFolder device;
  if (!device.WriteOneOf(kFiles, data, size)) return 0;
  korv::FolderFileAccess files(device.path());
  korv::MediaCatalog catalog;
  korv::IpodReader(files).Read(catalog);
  BuildEveryList(catalog);
  return 0;
}
