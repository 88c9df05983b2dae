// The camera roll's and the photos' icon view: 100x100 tiles laid out left
// to right in rows that wrap to the view's width, scrolled vertically (also
// with the wheel). Only the visible rows are drawn, and thumbnails are kept
// in memory in a bounded cache; one that has left it is read again from
// the disk cache when its tile comes back into sight, so a list of 20,000
// pictures does not hold 20,000 bitmaps.
//
// Selection plays the part of the tick: a click selects one tile, Ctrl
// adds or removes one, Shift a range; the arrow keys move, Ctrl+Space
// toggles. A double-click, Enter or Space opens the item, as in file
// managers. Pressing on a selected tile and moving the pointer drags the
// selection out (a press that does not move selects that tile alone, on
// release). Each change is reported as a list-control event (item
// selected, deselected or activated, right click), as the toolkit's list
// view would.
#ifndef TABFERRO_WINDOW_PICTURE_ICON_VIEW_H
#define TABFERRO_WINDOW_PICTURE_ICON_VIEW_H

#include <wx/bitmap.h>
#include <wx/vscroll.h>

#include <functional>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

#include "media/picture_dates.h"
#include "window/picture_icon_view_data.h"

class PictureIconView : public wxVScrolledWindow {
 public:
  // Makes a thumbnail again for an item whose bitmap left the memory
  // cache; an invalid image when it cannot.
  using ThumbnailSource = std::function<wxImage(const PictureIconViewData&)>;
  // Told that items need their thumbnails made again: gone from memory,
  // and from the disk cache too.
  using ThumbnailsLost = std::function<void()>;
  // Told that the user has started to drag the selected tiles.
  using DragStart = std::function<void()>;

  static constexpr int kBox = 100;  // the picture's square
  // Thumbnails kept in memory at most: many screenfuls, a few megabytes.
  static constexpr size_t kCachedThumbnails = 600;

  PictureIconView(wxWindow* parent, int id, const wxString& name);

  // Items, in order; the view owns their data.
  void DeleteAllItems();
  void AppendItems(std::vector<std::unique_ptr<PictureIconViewData>> items);
  long GetItemCount() const { return static_cast<long>(items_.size()); }
  PictureIconViewData* GetItemData(long index) const;

  bool IsSelected(long index) const;
  void Select(long index, bool select = true);
  long GetSelectedItemCount() const { return selected_count_; }
  unsigned long long GetSelectedBytes() const { return selected_bytes_; }
  long GetFirstSelected() const { return GetNextSelected(-1); }
  long GetNextSelected(long after) const;

  // The first item of the topmost visible row; -1 when the view is empty.
  long GetTopItem() const;
  // Whether any part of the item's tile is on screen.
  bool IsItemVisible(long index) const;
  void EnsureVisible(long index);
  // The item at a point of the client area, or -1.
  long HitTest(const wxPoint& point) const;

  void SetPlaceholder(const wxBitmap& placeholder) { placeholder_ = placeholder; }
  const wxBitmap& placeholder() const { return placeholder_; }
  void SetThumbnailSource(ThumbnailSource source) { thumbnail_source_ = std::move(source); }
  void SetThumbnailsLost(ThumbnailsLost lost) { thumbnails_lost_ = std::move(lost); }
  void SetDragStart(DragStart start) { drag_start_ = std::move(start); }
  // Where the tooltips find the capture dates that came after the tiles.
  void SetPictureDates(std::shared_ptr<const PictureDates> dates) { dates_ = std::move(dates); }
  const PictureDates* picture_dates() const { return dates_.get(); }
  // Shows an item's thumbnail (already fitted into the box).
  void SetThumbnail(long index, const wxImage& image);
  size_t CachedThumbnails() const { return bitmaps_.size(); }

 private:
  wxCoord OnGetRowHeight(size_t row) const override;
  int Columns() const;
  wxRect TileRect(long index) const;
  void UpdateRows();
  void RefreshItem(long index);
  // The bitmap to draw for an item, from memory, the thumbnail source or
  // the placeholder.
  const wxBitmap& BitmapFor(long index);
  void Remember(long index, const wxBitmap& bitmap);
  // Selects exactly the items from..to (in either order), or adds them.
  void SelectRange(long from, long to, bool add);
  void SendListEvent(wxEventType type, long index);
  void MoveCurrent(long index, const wxKeyboardState& keys);

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnRightDown(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnFocus(wxFocusEvent& event);
  // The tile under the pointer tells its file's name, when it was taken and
  // its size in a tooltip; with the button held down, it starts a drag.
  void OnMotion(wxMouseEvent& event);
  static wxString TipText(const MediaRecord& record);

  std::vector<std::unique_ptr<PictureIconViewData>> items_;
  std::vector<bool> selected_;
  long selected_count_ = 0;
  unsigned long long selected_bytes_ = 0;
  long current_ = -1;   // the keyboard's item
  long anchor_ = -1;    // where a Shift range starts
  long tip_item_ = -1;  // whose tooltip is set
  // A press on a tile that may become a drag: where it was, and the tile
  // to select alone when the button comes up without one.
  wxPoint press_at_;
  bool pressed_ = false;
  long select_on_release_ = -1;
  DragStart drag_start_;
  std::shared_ptr<const PictureDates> dates_;
  wxBitmap placeholder_;
  ThumbnailSource thumbnail_source_;
  ThumbnailsLost thumbnails_lost_;
  // Most recently used first; the map points into the list.
  std::list<std::pair<long, wxBitmap>> bitmaps_;
  std::unordered_map<long, std::list<std::pair<long, wxBitmap>>::iterator> bitmap_of_;

  wxDECLARE_EVENT_TABLE();
};

#endif
