#include "window/picture_icon_view.h"

#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

#include "base/kt_string_helper.h"
#include "window/base/gtk/tooltip_query.h"
#include "window/picture_tile_marks.h"

namespace {

constexpr int kPadding = 8;  // around each picture's box
constexpr int kCell = PictureIconView::kBox + 2 * kPadding;
constexpr int kTick = 20;  // the tick's disc, in the tile's top right corner

const wxColour kBackground(247, 248, 250);
const wxColour kAccent(30, 136, 229);
const wxColour kSelectedFill(214, 232, 250);

// How far the pointer moves with the button down before it is a drag.
int DragThreshold(wxSystemMetric metric, const wxWindow* window) {
  const int pixels = wxSystemSettings::GetMetric(metric, window);
  return pixels > 0 ? pixels : 4;
}

}  // namespace

wxBEGIN_EVENT_TABLE(PictureIconView, wxVScrolledWindow)
  EVT_PAINT(PictureIconView::OnPaint)
  EVT_SIZE(PictureIconView::OnSize)
  EVT_LEFT_DOWN(PictureIconView::OnLeftDown)
  EVT_LEFT_UP(PictureIconView::OnLeftUp)
  EVT_LEFT_DCLICK(PictureIconView::OnLeftDClick)
  EVT_RIGHT_DOWN(PictureIconView::OnRightDown)
  EVT_KEY_DOWN(PictureIconView::OnKeyDown)
  EVT_SET_FOCUS(PictureIconView::OnFocus)
  EVT_KILL_FOCUS(PictureIconView::OnFocus)
  EVT_MOTION(PictureIconView::OnMotion)
wxEND_EVENT_TABLE()

PictureIconView::PictureIconView(wxWindow* parent, int id, const wxString& name)
    : wxVScrolledWindow(parent, id, wxDefaultPosition, wxDefaultSize,
                        wxWANTS_CHARS | wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE, name) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(kBackground);
  SetRowCount(0);
}

void PictureIconView::DeleteAllItems() {
  items_.clear();
  selected_.clear();
  selected_count_ = 0;
  selected_bytes_ = 0;
  current_ = anchor_ = -1;
  tip_item_ = -1;
  UnsetToolTip();
  bitmaps_.clear();
  bitmap_of_.clear();
  UpdateRows();
  Refresh();
}

void PictureIconView::AppendItems(std::vector<std::unique_ptr<PictureIconViewData>> items) {
  for (auto& item : items) items_.push_back(std::move(item));
  selected_.resize(items_.size(), false);
  UpdateRows();
  Refresh();
}

PictureIconViewData* PictureIconView::GetItemData(long index) const {
  return index >= 0 && index < GetItemCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

bool PictureIconView::IsSelected(long index) const {
  return index >= 0 && index < GetItemCount() && selected_[static_cast<size_t>(index)];
}

void PictureIconView::Select(long index, bool select) {
  if (index < 0 || index >= GetItemCount() || selected_[static_cast<size_t>(index)] == select) {
    return;
  }
  selected_[static_cast<size_t>(index)] = select;
  selected_count_ += select ? 1 : -1;
  const PictureIconViewData& item = *items_[static_cast<size_t>(index)];
  const unsigned long long size = item.record.size;
  selected_bytes_ = select ? selected_bytes_ + size : selected_bytes_ - size;
  RefreshItem(index);
  SendListEvent(select ? wxEVT_LIST_ITEM_SELECTED : wxEVT_LIST_ITEM_DESELECTED, index);
}

long PictureIconView::GetNextSelected(long after) const {
  for (long i = std::max(after + 1, 0L); i < GetItemCount(); ++i) {
    if (selected_[static_cast<size_t>(i)]) return i;
  }
  return -1;
}

int PictureIconView::Columns() const { return std::max(1, GetClientSize().GetWidth() / kCell); }

long PictureIconView::GetTopItem() const {
  if (items_.empty()) return -1;
  const long top = static_cast<long>(GetVisibleRowsBegin()) * Columns();
  return std::min(top, GetItemCount() - 1);
}

bool PictureIconView::IsItemVisible(long index) const {
  if (index < 0 || index >= GetItemCount()) return false;
  const size_t row = static_cast<size_t>(index / Columns());
  return row >= GetVisibleRowsBegin() && row < GetVisibleRowsEnd();
}

void PictureIconView::EnsureVisible(long index) {
  if (index < 0 || index >= GetItemCount()) return;
  ScrollToRow(static_cast<size_t>(index / Columns()));
}

wxRect PictureIconView::TileRect(long index) const {
  const int columns = Columns();
  const int left = (GetClientSize().GetWidth() - columns * kCell) / 2;
  const long row = index / columns - static_cast<long>(GetVisibleRowsBegin());
  return wxRect(left + static_cast<int>(index % columns) * kCell, static_cast<int>(row) * kCell,
                kCell, kCell);
}

long PictureIconView::HitTest(const wxPoint& point) const {
  const int columns = Columns();
  const int left = (GetClientSize().GetWidth() - columns * kCell) / 2;
  if (point.x < left || point.x >= left + columns * kCell || point.y < 0) return -1;
  const long row = static_cast<long>(GetVisibleRowsBegin()) + point.y / kCell;
  const long index = row * columns + (point.x - left) / kCell;
  return index < GetItemCount() ? index : -1;
}

wxCoord PictureIconView::OnGetRowHeight(size_t) const { return kCell; }

void PictureIconView::UpdateRows() {
  const long columns = Columns();
  const long top = GetTopItem();
  SetRowCount(static_cast<size_t>((GetItemCount() + columns - 1) / columns));
  // The item that was at the top stays in sight when the rows rewrap.
  if (top > 0) ScrollToRow(static_cast<size_t>(top / columns));
}

void PictureIconView::RefreshItem(long index) {
  if (IsItemVisible(index)) RefreshRect(TileRect(index));
}

void PictureIconView::SetThumbnail(long index, const wxImage& image) {
  if (index < 0 || index >= GetItemCount() || !image.IsOk()) return;
  Remember(index, wxBitmap(image));
  RefreshItem(index);
}

void PictureIconView::Remember(long index, const wxBitmap& bitmap) {
  auto known = bitmap_of_.find(index);
  if (known != bitmap_of_.end()) bitmaps_.erase(known->second);
  bitmaps_.emplace_front(index, bitmap);
  bitmap_of_[index] = bitmaps_.begin();
  while (bitmaps_.size() > kCachedThumbnails) {
    bitmap_of_.erase(bitmaps_.back().first);
    bitmaps_.pop_back();
  }
}

const wxBitmap& PictureIconView::BitmapFor(long index) {
  auto known = bitmap_of_.find(index);
  if (known != bitmap_of_.end()) {
    // Used again: to the front, the last to be dropped.
    bitmaps_.splice(bitmaps_.begin(), bitmaps_, known->second);
    return known->second->second;
  }
  PictureIconViewData* data = items_[static_cast<size_t>(index)].get();
  if (data->thumbnail && thumbnail_source_) {
    const wxImage image = thumbnail_source_(*data);
    if (image.IsOk()) {
      Remember(index, wxBitmap(image));
      return bitmaps_.front().second;
    }
    // Gone from the disk cache too (its folder removed, say): made again.
    data->thumbnail = false;
    data->loaded = false;
    if (thumbnails_lost_) thumbnails_lost_();
  }
  return placeholder_;
}

void PictureIconView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(kBackground));
  dc.Clear();
  const long columns = Columns();
  const long first = static_cast<long>(GetVisibleRowsBegin()) * columns;
  const long end = std::min(GetItemCount(), static_cast<long>(GetVisibleRowsEnd()) * columns);
  for (long index = first; index < end; ++index) {
    const wxRect tile = TileRect(index);
    const bool selected = selected_[static_cast<size_t>(index)];
    if (selected) {
      dc.SetPen(wxPen(kAccent, 2));
      dc.SetBrush(wxBrush(kSelectedFill));
      dc.DrawRoundedRectangle(wxRect(tile).Deflate(2), 6);
    }
    const PictureIconViewData& item = *items_[static_cast<size_t>(index)];
    const wxRect box(tile.x + kPadding, tile.y + kPadding, kBox, kBox);
    wxRect picture = box;
    if (item.video && !item.thumbnail) {
      PictureTileMarks::DrawVideoBackground(dc, box);
    } else {
      const wxBitmap& bitmap = BitmapFor(index);
      if (bitmap.IsOk()) {
        // Centred in the box, proportions as the thumbnail has them.
        picture =
            wxRect(box.x + (kBox - bitmap.GetWidth()) / 2, box.y + (kBox - bitmap.GetHeight()) / 2,
                   bitmap.GetWidth(), bitmap.GetHeight());
        dc.DrawBitmap(bitmap, picture.x, picture.y, true);
      }
    }
    if (item.video) PictureTileMarks::DrawVideo(dc, picture, item.record.milliseconds);
    if (item.record.IsLivePhoto()) PictureTileMarks::DrawLive(dc, picture);
    if (selected) {
      const wxPoint centre(tile.GetRight() - kTick / 2 - 3, tile.y + kTick / 2 + 3);
      dc.SetPen(wxPen(*wxWHITE, 2));
      dc.SetBrush(wxBrush(kAccent));
      dc.DrawCircle(centre, kTick / 2);
      dc.SetPen(wxPen(*wxWHITE, 2));
      const wxPoint tick[] = {centre + wxPoint(-5, 0), centre + wxPoint(-1, 4),
                              centre + wxPoint(5, -4)};
      dc.DrawLines(3, tick);
    }
    if (index == current_ && HasFocus()) {
      dc.SetPen(wxPen(kAccent, 1, wxPENSTYLE_DOT));
      dc.SetBrush(*wxTRANSPARENT_BRUSH);
      dc.DrawRectangle(wxRect(tile).Deflate(1));
    }
  }
}

void PictureIconView::OnSize(wxSizeEvent& event) {
  UpdateRows();
  Refresh();
  event.Skip();
}

void PictureIconView::SelectRange(long from, long to, bool add) {
  if (from > to) std::swap(from, to);
  for (long i = 0; i < GetItemCount(); ++i) {
    const bool inside = i >= from && i <= to;
    if (inside) {
      Select(i, true);
    } else if (!add) {
      Select(i, false);
    }
  }
}

void PictureIconView::OnLeftDown(wxMouseEvent& event) {
  SetFocus();
  const long index = HitTest(event.GetPosition());
  pressed_ = index >= 0;
  press_at_ = event.GetPosition();
  select_on_release_ = -1;
  if (index < 0) return;
  // A plain press on a selected tile keeps the selection: it may be the
  // start of dragging all of it.
  if (IsSelected(index) && !event.ShiftDown() && !event.ControlDown() && selected_count_ > 1) {
    select_on_release_ = index;
    return;
  }
  MoveCurrent(index, event);
}

void PictureIconView::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  pressed_ = false;
  const long index = select_on_release_;
  select_on_release_ = -1;
  if (index >= 0 && index < GetItemCount()) MoveCurrent(index, wxKeyboardState());
}

void PictureIconView::OnLeftDClick(wxMouseEvent& event) {
  const long index = HitTest(event.GetPosition());
  OnLeftDown(event);
  if (index >= 0) SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, index);
}

// Clicks and keys alike: plain selects one item, Ctrl toggles one without
// touching the rest, Shift selects from the anchor.
void PictureIconView::MoveCurrent(long index, const wxKeyboardState& keys) {
  const long previous = current_;
  current_ = index;
  RefreshItem(previous);
  if (keys.ShiftDown() && anchor_ >= 0) {
    SelectRange(anchor_, index, keys.ControlDown());
  } else if (keys.ControlDown()) {
    anchor_ = index;
    Select(index, !IsSelected(index));
  } else {
    anchor_ = index;
    SelectRange(index, index, false);
  }
  RefreshItem(index);
  if (!IsItemVisible(index) || TileRect(index).GetBottom() > GetClientSize().GetHeight()) {
    EnsureVisible(index);
  }
}

void PictureIconView::OnMotion(wxMouseEvent& event) {
  event.Skip();
  if (pressed_ && event.LeftIsDown() && drag_start_ && selected_count_ > 0) {
    const wxPoint moved = event.GetPosition() - press_at_;
    if (std::abs(moved.x) > DragThreshold(wxSYS_DRAG_X, this) ||
        std::abs(moved.y) > DragThreshold(wxSYS_DRAG_Y, this)) {
      pressed_ = false;
      select_on_release_ = -1;
      drag_start_();
      return;
    }
  }
  const long index = HitTest(event.GetPosition());
  if (index == tip_item_) return;
  tip_item_ = index;
  if (index < 0) {
    UnsetToolTip();
  } else {
    MediaRecord record = items_[static_cast<size_t>(index)]->record;
    if (dates_ && record.time.empty()) dates_->Fill(record);
    SetToolTip(TipText(record));
    TooltipQuery::Trigger(this);
  }
}

wxString PictureIconView::TipText(const MediaRecord& record) {
  wxString names = wxString::FromUTF8(record.path).AfterLast('/');
  if (record.IsLivePhoto())
    names += ", " + wxString::FromUTF8(record.companion_path).AfterLast('/');
  wxString text = names;
  if (!record.time.empty())
    text += "\n" + wxString::Format(_("Taken: %s"), wxString::FromUTF8(record.time));
  if (record.has_duration)
    text +=
        "\n" + wxString::Format(_("Duration: %s"), PictureTileMarks::Duration(record.milliseconds));
  text += "\n" + wxString::Format(_("Size: %s"), KTStringHelper::GetCapacityFromBytes(record.size));
  return text;
}

void PictureIconView::OnRightDown(wxMouseEvent& event) {
  SetFocus();
  SendListEvent(wxEVT_LIST_ITEM_RIGHT_CLICK, HitTest(event.GetPosition()));
}

void PictureIconView::OnKeyDown(wxKeyEvent& event) {
  if (items_.empty()) {
    event.Skip();
    return;
  }
  const long columns = Columns();
  const long last = GetItemCount() - 1;
  const long page = columns * std::max<long>(1, GetClientSize().GetHeight() / kCell);
  const long from = current_ < 0 ? 0 : current_;
  long target = -1;
  switch (event.GetKeyCode()) {
    case WXK_LEFT:
      target = from - 1;
      break;
    case WXK_RIGHT:
      target = from + 1;
      break;
    case WXK_UP:
      target = from - columns;
      break;
    case WXK_DOWN:
      target = from + columns;
      break;
    case WXK_PAGEUP:
      target = from - page;
      break;
    case WXK_PAGEDOWN:
      target = from + page;
      break;
    case WXK_HOME:
      target = 0;
      break;
    case WXK_END:
      target = last;
      break;
    case WXK_SPACE:
      if (current_ < 0) return;
      if (event.ControlDown()) {
        Select(current_, !IsSelected(current_));
      } else {
        SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, current_);
      }
      return;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      if (current_ >= 0) SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, current_);
      return;
    default:
      event.Skip();
      return;
  }
  MoveCurrent(std::clamp(target, 0L, last), event);
}

void PictureIconView::OnFocus(wxFocusEvent& event) {
  RefreshItem(current_);
  event.Skip();
}

void PictureIconView::SendListEvent(wxEventType type, long index) {
  wxListEvent event(type, GetId());
  event.SetEventObject(this);
  event.m_itemIndex = index;
  event.m_pointDrag = ScreenToClient(wxGetMousePosition());
  GetEventHandler()->ProcessEvent(event);
}
