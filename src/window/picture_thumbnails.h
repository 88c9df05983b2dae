// The content view's side of the thumbnail workers: fills an icon view
// with its pictures' tiles, starts a worker for each icon view, tells a
// worker which picture comes next and takes the thumbnails it makes. The
// workers' thread events reach the left pane, whose content filler hands
// them here.
#ifndef TABFERRO_WINDOW_PICTURE_THUMBNAILS_H
#define TABFERRO_WINDOW_PICTURE_THUMBNAILS_H

#include <plist/plist.h>
#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/thread.h>

#include <set>

#include "media/catalog_type.h"
#include "workers/do_load_picture.h"

class PictureIconView;

class PictureThumbnails {
 public:
  // events receives the workers' thread events; it must outlive them.
  explicit PictureThumbnails(wxEvtHandler* events) : events_(events) {}

  // Empties the view and gives it a tile for each picture of list, showing
  // placeholder until its thumbnail arrives; a thumbnail that left the
  // view's memory comes back from the disk cache of that device.
  void Fill(PictureIconView* view, CatalogType type, plist_t list, const wxString& device_id,
            const wxBitmap& placeholder);
  // Starts a worker for each icon view, for the pictures filled last, which
  // are on device.
  void StartWorkers(const PictureDevice& device);
  // Lets go of the device the views' pictures are on: no worker starts
  // again for them. A worker still running keeps the device until it ends.
  void ReleaseDevice();

  // The first item at or after start whose thumbnail was not tried yet;
  // -1 when start is negative or there is none.
  static long FirstUntried(PictureIconView* view, long start);
  // Whether every item's thumbnail was tried (also for an empty view).
  static bool AllTried(PictureIconView* view);

  // A worker's question: which picture next (sub_view is the icon view's
  // number in the content page), and its answer.
  void AnswerRequest(wxThreadEvent& event, PictureIconView* view, int sub_view,
                     PictureChannel& channel);
  void TakeResult(wxThreadEvent& event, PictureIconView* view, PictureChannel& channel);

 private:
  // Starts a thumbnail worker again for a view whose worker has ended, when
  // some of its thumbnails must be made again.
  void RestartWorker(PictureIconView* view);

  wxEvtHandler* events_;
  PictureDevice device_;  // whose pictures the views show
  // The icon views whose thumbnail worker has ended, every picture tried.
  std::set<PictureIconView*> views_without_worker_;
};

#endif
