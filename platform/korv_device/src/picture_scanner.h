// Lists the pictures (and the videos the camera roll keeps beside them) of
// a folder tree into the camera roll or photo list.
#ifndef KORV_DEVICE_PICTURE_SCANNER_H
#define KORV_DEVICE_PICTURE_SCANNER_H

#include <string>

#include "category.h"

namespace korv {

class FileAccess;
class MediaCatalog;

class PictureScanner {
 public:
  // read_dates false: pictures are listed without their capture dates and
  // noted in the catalog's undated list instead.
  PictureScanner(FileAccess& files, MediaCatalog& catalog, bool read_dates = true)
      : files_(files), catalog_(catalog), read_dates_(read_dates) {}

  // Lists folder and its sub-folders, in name order, into category. Folders
  // named "Thumbs" (cached small copies) and hidden entries are skipped. A
  // Live Photo (IMG_0001.HEIC or .JPG beside IMG_0001.MOV) is one item, the
  // picture's, with the video as its companion.
  // Returns false when folder is not there.
  bool Scan(const std::string& folder, Category category);
  // Whether a file name has the extension of a picture or a camera video.
  static bool IsPicture(const std::string& name);
  // Whether a picture can be the still of a Live Photo.
  static bool IsLiveStill(const std::string& name);

 private:
  void ScanFolder(const std::string& folder, Category category, int depth);

  FileAccess& files_;
  MediaCatalog& catalog_;
  bool read_dates_;
};

}  // namespace korv

#endif
