#include "window/base/pw_word_button.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "skin/image_util.h"
#include "window/base/button_keys.h"
#include "window/base/focus_ring.h"
#include "window/base/gtk/accessible_name.h"

wxIMPLEMENT_DYNAMIC_CLASS(PwWordButton, wxControl);

wxBEGIN_EVENT_TABLE(PwWordButton, wxControl)
  EVT_PAINT(PwWordButton::OnPaint)
  EVT_ENTER_WINDOW(PwWordButton::OnEnter)
  EVT_LEAVE_WINDOW(PwWordButton::OnLeave)
  EVT_LEFT_DOWN(PwWordButton::OnDown)
  EVT_LEFT_DCLICK(PwWordButton::OnDClick)
  EVT_LEFT_UP(PwWordButton::OnUp)
  EVT_KEY_DOWN(PwWordButton::OnKeyDown)
  EVT_SET_FOCUS(PwWordButton::OnFocusChanged)
  EVT_KILL_FOCUS(PwWordButton::OnFocusChanged)
wxEND_EVENT_TABLE()

namespace {

enum MouseState {
  kNormal = 0,
  kCurrent = 1,
  kPressed = 2,
  kReleased = 3,
  kLeft = 4,
  kDisabled = 6
};

}  // namespace

bool PwWordButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos) {
  mode_ = kColourBackground;
  text_x_ = 0;
  text_y_ = 0;
  if (!wxControl::Create(parent, id, pos, wxDefaultSize, wxBORDER_NONE, wxDefaultValidator,
                         "control")) {
    return false;
  }
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return true;
}

void PwWordButton::Cut(const wxBitmap& image, int left_width, int middle_width,
                       StateBitmaps& state) {
  if (!image.IsOk()) return;
  // Cut as pixels, so the pieces keep the pictures' transparency (a copy
  // through a drawing context would flatten it onto black); the widths are
  // in points, the picture may have two pixels to each.
  wxImage pixels = image.ConvertToImage();
  if (!pixels.HasAlpha() && pixels.HasMask()) ImageUtil::ConvertMaskToAlpha(pixels);
  const double scale = image.GetScaleFactor();
  const int left = wxRound(left_width * scale);
  const int middle = wxRound(middle_width * scale);
  const int height = pixels.GetHeight();
  const wxRect cuts[] = {wxRect(0, 0, left, height), wxRect(left, 0, middle, height),
                         wxRect(left + middle, 0, pixels.GetWidth() - left - middle, height)};
  for (int i = 0; i < 3; ++i) {
    state.pieces[i] = wxBitmap(pixels.GetSubImage(cuts[i]));
    state.pieces[i].SetScaleFactor(scale);
  }
}

void PwWordButton::SetStatusBitmap(wxBitmap& normal, int left_width, int middle_width,
                                   wxBitmap& current, wxBitmap& pressed) {
  wxASSERT_MSG(normal.IsOk(), "normal.IsOk()");
  Cut(normal, left_width, middle_width, normal_bitmap_);
  Cut(current, left_width, middle_width, current_bitmap_);
  Cut(pressed, left_width, middle_width, pressed_bitmap_);
}

void PwWordButton::SetBackgroundMode(const wxBitmap& image, PwWordButtonBgMode mode) {
  background_[0] = image;
  mode_ = mode;
}

bool PwWordButton::SetBackgroundColour(const wxColour& colour) {
  mode_ = kColourBackground;
  return wxControl::SetBackgroundColour(colour);
}

void PwWordButton::CalcTextX() { text_x_ = normal_bitmap_.pieces[0].GetLogicalSize().x; }

void PwWordButton::SetText(const wxString& label, const wxFont& font) {
  wxASSERT_MSG(normal_bitmap_.pieces[0].IsOk(), "normal_bitmap_[0].IsOk()");
  label_ = label;
  AccessibleName::Set(this, label);
  SetFont(font);
  CalcTextX();
  normal_bitmap_.pieces[3] =
      DrawDestBitmap(normal_bitmap_.pieces[0], normal_bitmap_.pieces[1], normal_bitmap_.pieces[2]);
  SetSize(normal_bitmap_.pieces[3].GetLogicalSize());
  SetMinSize(normal_bitmap_.pieces[3].GetLogicalSize());
  disabled_bitmap_ = normal_bitmap_.pieces[3].ConvertToDisabled(100);
  disabled_bitmap_.SetScaleFactor(normal_bitmap_.pieces[3].GetScaleFactor());
  for (StateBitmaps* state : {&current_bitmap_, &pressed_bitmap_}) {
    if (state->pieces[0].IsOk()) {
      state->pieces[3] = DrawDestBitmap(state->pieces[0], state->pieces[1], state->pieces[2]);
    }
  }
  Refresh(false);
}

wxBitmap PwWordButton::DrawDestBitmap(wxBitmap& left, wxBitmap& middle, wxBitmap& right) {
  wxMemoryDC measure;
  measure.SetFont(GetFont());
  const double scale = left.GetScaleFactor();
  const int text_width = wxRound(measure.GetTextExtent(label_).x * scale);
  wxASSERT_MSG(text_width > 0 && middle.IsOk() && middle.GetHeight() > 0, "dest_center.IsOk()");
  if (text_width <= 0 || !middle.IsOk() || middle.GetWidth() <= 0) return left;

  // The middle piece repeated under the whole label, in pixels.
  wxImage strip(text_width, middle.GetHeight());
  const wxImage piece = middle.ConvertToImage();
  strip.InitAlpha();
  for (int x = 0; x < text_width; x += piece.GetWidth()) {
    strip.Paste(piece, x, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
  }
  // Join the pieces as pixels, so their own transparency is kept.
  const int width = left.GetWidth() + text_width + right.GetWidth();
  wxImage joined(width, left.GetHeight());
  joined.InitAlpha();
  std::fill(joined.GetAlpha(), joined.GetAlpha() + width * left.GetHeight(), 0);
  joined.Paste(left.ConvertToImage(), 0, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
  joined.Paste(strip, left.GetWidth(), 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
  joined.Paste(right.ConvertToImage(), left.GetWidth() + text_width, 0,
               wxIMAGE_ALPHA_BLEND_COMPOSE);
  wxBitmap result(joined);
  result.SetScaleFactor(scale);
  return result;
}

void PwWordButton::DrawBackground(wxDC& dc) {
  const wxRect rect(GetPosition(), GetSize());
  switch (mode_) {
    case kCropBackground: {
      if (rect != cached_rect_ && background_[0].IsOk()) {
        cached_rect_ = rect;
        wxRect cut = rect;
        const wxSize whole = background_[0].GetLogicalSize();
        cut.width = std::min(cut.width, whole.x - cut.x);
        cut.height = std::min(cut.height, whole.y - cut.y);
        if (cut.width > 0 && cut.height > 0) {
          background_[1] = ImageUtil::GetBackgroundImageFromPosition(background_[0], cut.x, cut.y,
                                                                     cut.width, cut.height);
        }
      }
      break;
    }
    case kStripBackground: {
      if (!background_[0].IsOk() || rect.width <= 0 || rect.height <= 0) break;
      const int tile_height = background_[0].GetLogicalSize().y;
      wxBitmap strip;
      strip.CreateScaled(rect.width, tile_height, wxBITMAP_SCREEN_DEPTH,
                         background_[0].GetScaleFactor());
      ImageUtil::FillBigBitmapWithSmallBitmap(strip, background_[0]);
      const int rows = std::min(rect.height, tile_height - rect.y);
      if (rows > 0 && rect.y >= 0) {
        background_[1] =
            ImageUtil::GetBackgroundImageFromPosition(strip, 0, rect.y, rect.width, rows);
      }
      break;
    }
    case kColourBackground:
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(GetBackgroundColour()));
      dc.DrawRectangle(wxPoint(0, 0), GetSize());
      return;
  }
  if (background_[1].IsOk()) dc.DrawBitmap(background_[1], 0, 0, true);
}

void PwWordButton::DrawExistBitmap(wxDC& dc, const wxBitmap& preferred, const wxBitmap& fallback) {
  const wxBitmap& picture = preferred.IsOk() ? preferred : fallback;
  if (picture.IsOk()) dc.DrawBitmap(picture, 0, 0, true);
}

void PwWordButton::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  DrawBackground(dc);
  const wxBitmap& normal = normal_bitmap_.pieces[3];
  switch (state_) {
    case kCurrent:
      DrawExistBitmap(dc, current_bitmap_.pieces[3], normal);
      break;
    case kPressed:
    case 5:
      DrawExistBitmap(dc, pressed_bitmap_.pieces[3], normal);
      break;
    case kDisabled:
      DrawExistBitmap(dc, disabled_bitmap_, normal);
      break;
    default:
      DrawExistBitmap(dc, normal, normal);
  }
  dc.SetFont(GetFont());
  dc.SetTextForeground(GetForegroundColour());
  dc.DrawText(label_, text_x_, text_y_);
  // On the accent-coloured button the ring is in the label's colour.
  if (HasFocus()) FocusRing::Draw(dc, GetClientRect(), GetForegroundColour());
}

void PwWordButton::OnFocusChanged(wxFocusEvent& event) {
  Refresh(false);
  event.Skip();
}

// Space and Enter press the button that has the keyboard.
void PwWordButton::OnKeyDown(wxKeyEvent& key) {
  if (ButtonKeys::Presses(key)) {
    Click();
  } else {
    key.Skip();
  }
}

void PwWordButton::SetState(int state, bool erase) {
  state_ = state;
  Refresh(erase);
  Update();
}

bool PwWordButton::Enable(bool enable) {
  SetState(enable ? kNormal : kDisabled, false);
  return wxControl::Enable(enable);
}

void PwWordButton::OnEnter(wxMouseEvent&) { SetState(kCurrent, true); }

void PwWordButton::OnLeave(wxMouseEvent&) {
  if (IsEnabled()) SetState(kLeft, true);
}

void PwWordButton::OnDown(wxMouseEvent&) { SetState(kPressed, true); }

void PwWordButton::OnDClick(wxMouseEvent&) { SetState(kPressed, false); }

void PwWordButton::OnUp(wxMouseEvent&) {
  if (state_ != kPressed) return;
  SetState(kReleased, true);
  Click();
}

void PwWordButton::Click() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}
