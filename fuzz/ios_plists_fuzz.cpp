// The property lists of an iOS device (DeviceInfo.plist, Books.plist,
// Purchases.plist, Ringtones.plist) read as the library reads a device:
// the first byte chooses the file, the rest is its content.
#include "catalog_lists.h"
#include "folder_file_access.h"
#include "fuzz_folder.h"
#include "ios_reader.h"

namespace {

const std::vector<std::string> kFiles = {"iTunes_Control/Device/DeviceInfo.plist",
                                         "Books/Books.plist", "Books/Purchases/Purchases.plist",
                                         "iTunes_Control/Ringtones/Ringtones.plist"};

FuzzFolder& Device() {
  static FuzzFolder device;
  static bool made = false;
  if (!made) {
    // Files the lists may name, so that their entries are taken.
    device.Write("iTunes_Control/Ringtones/TONE1.m4r", "tone");
    device.Write("Books/Alice.epub", "book");
    device.Write("Books/Purchases/Manual.pdf", "book");
    made = true;
  }
  return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFolder& device = Device();
  if (!device.WriteOneOf(kFiles, data, size)) return 0;
  korv::FolderFileAccess files(device.path());
  korv::MediaCatalog catalog;
  korv::IosReader(files, "").Read(catalog);
  BuildEveryList(catalog);
  return 0;
}
