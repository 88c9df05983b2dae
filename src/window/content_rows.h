// Turns a category list of the device library into the rows of a content
// list, through the one decoder of list items. The windows only show what
// these build.
#ifndef TABFERRO_WINDOW_CONTENT_ROWS_H
#define TABFERRO_WINDOW_CONTENT_ROWS_H

#include <plist/plist.h>

#include <vector>

#include "media/catalog_type.h"
#include "media/picture_dates.h"
#include "window/check_list_model.h"

class ContentRows {
 public:
  // The icons of a picture list's rows, in the order its model holds them.
  enum PictureIcon : unsigned char { kPhotoIcon, kVideoIcon, kLivePhotoIcon };

  // Rows of the shared content list (title, time, size, genre, artist,
  // album) for a category node: list is the category's list, or one catalog
  // or playlist for SubBook and SubPlaylist.
  static std::vector<CheckListModel::Row> ForCategory(CatalogType type, plist_t list);
  // Rows of a camera-roll or photo list (file name, time, size), with the dates
  // that arrived after the list when dates is given.
  static std::vector<CheckListModel::Row> ForPictures(CatalogType type, plist_t list,
                                                      const PictureDates* dates = nullptr);
  // Shows the dates that arrived since in the rows of a picture list.
  static void ShowArrivedDates(CheckListModel& model, const PictureDates& dates);
};

#endif
