// The content view's side of choosing in the navigation tree: fills the
// shared content list and its filter lists for a category, fills the
// picture lists and icon views of a chosen device, and answers that
// device's thumbnail workers. The left pane owns one and hands it the
// tree's choices and the workers' thread events.
#ifndef TABFERRO_WINDOW_CONTENT_FILLER_H
#define TABFERRO_WINDOW_CONTENT_FILLER_H

#include <plist/plist.h>
#include <wx/bitmap.h>

#include <functional>
#include <memory>
#include <vector>

#include "media/catalog_type.h"
#include "media/picture_dates.h"
#include "window/picture_thumbnails.h"
#include "window/public_list_view_copy.h"

class wxDataViewCtrl;
class wxDataViewListCtrl;
class wxThreadEvent;
struct DeviceContext;
class PictureIconView;

class ContentFiller {
 public:
  // thumbnail_events receives the thumbnail workers' thread events and
  // must outlive them; category_icon gives a category's row icon.
  ContentFiller(wxEvtHandler* thumbnail_events, std::function<wxBitmap(CatalogType)> category_icon)
      : thumbnails_(thumbnail_events), category_icon_(std::move(category_icon)) {}

  // Appends the rows of a category node's list to a list.
  void FillCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node);

  // Shows a category node (music to voice memos, a book catalog or a
  // playlist) in the shared content list below its filter lists.
  void ShowCategory(CatalogType type, plist_t node);
  // Fills the camera roll's and the photos' lists and icon views with the
  // device's pictures and starts their thumbnail workers.
  void FillPictures(const DeviceContext& device);
  // Dates read after the lists reach the picture lists' rows; with
  // sort_again, a list sorted by a column is sorted again.
  void ShowArrivedDates(const PictureDates& dates, bool sort_again);

  // Ends the running thumbnail workers: their results no longer count.
  static void RetireThumbnailWorkers();
  // Lets go of the device whose pictures the icon views show (a detection
  // has released the device list, the device may be gone); a worker still
  // reading keeps it until it ends.
  void ReleaseDevice();
  // A thumbnail worker's hand-offs, of the camera roll or the photos:
  // which picture next, and its thumbnail.
  void AnswerThumbnailRequest(wxThreadEvent& event, CatalogType type);
  void TakeThumbnail(wxThreadEvent& event, CatalogType type);

 private:
  void FillPictureRows(wxDataViewCtrl* list, CatalogType type, plist_t node,
                       const PictureDates* dates);
  static void SaveToCopy(wxDataViewCtrl* list, PublicListViewCopy& copy);
  // Fills a filter list with "(All)" and a tag column's distinct values.
  static void FillFilterList(wxDataViewListCtrl* filter, const std::vector<wxString>& values);
  void FillPictureViews(wxDataViewCtrl* list, PictureIconView* icons, CatalogType type,
                        plist_t node, const wxString& device_id,
                        const std::shared_ptr<PictureDates>& dates);

  PictureThumbnails thumbnails_;
  const std::function<wxBitmap(CatalogType)> category_icon_;
};

#endif
