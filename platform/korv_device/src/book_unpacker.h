// Unpacks an EPUB kept on the device as one file, so that ExportDirectory
// gives the same folder for it as for a book kept unpacked (the program
// packs that folder again into its export).
#ifndef KORV_DEVICE_BOOK_UNPACKER_H
#define KORV_DEVICE_BOOK_UNPACKER_H

#include <string>

namespace korv {

class BookUnpacker {
 public:
  // Writes the entries of the archive file into the existing folder dir.
  // An entry whose name would leave dir makes the whole unpacking fail.
  static bool Unpack(const std::string& file, const std::string& dir);
};

}  // namespace korv

#endif
