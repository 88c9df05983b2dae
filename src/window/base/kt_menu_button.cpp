#include "window/base/kt_menu_button.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "skin/image_util.h"
#include "window/base/gtk/accessible_name.h"

namespace {

enum Slot { kNormal = 0, kActivate = 1, kDisabled = 2 };

const int kLabelPadding = 16;  // right of the label, before the next title
// Without the skin's picture the titles still show, on the strip's colour.
const wxColour kPlainBackground(46, 59, 72);

wxFont MenuFont() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(10);
  return font;
}

// The background repeated over the button with the label on it, its
// mnemonic letter (at mnemonic, or none for -1) underlined. The underline
// is always drawn: the titles are pictures, and a key that opens a menu
// should be seen without holding Alt first.
// Drawn at the base's scale, so the label is as sharp as the screen's text.
wxBitmap LabelledImage(const wxBitmap& base, const wxString& text, int mnemonic, const wxFont& font,
                       const wxColour& colour) {
  wxBitmap image(base.ConvertToImage());  // a copy of its own to draw on
  image.SetScaleFactor(base.GetScaleFactor());
  wxMemoryDC dc(image);
  dc.SetFont(font);
  dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxTRANSPARENT);
  dc.DrawLabel(text, wxRect(dc.GetSize()), wxALIGN_LEFT | wxALIGN_TOP, mnemonic);
  dc.SelectObject(wxNullBitmap);
  return image;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(KtMenuButton, wxControl);

wxBEGIN_EVENT_TABLE(KtMenuButton, wxControl)
  EVT_PAINT(KtMenuButton::OnPaint)
  EVT_ENTER_WINDOW(KtMenuButton::OnEnter)
  EVT_LEAVE_WINDOW(KtMenuButton::OnLeave)
  EVT_LEFT_DOWN(KtMenuButton::OnLeftDown)
wxEND_EVENT_TABLE()

KtMenuButton::KtMenuButton(wxMenu* menu, const wxString& label, const wxBitmapBundle& background,
                           wxWindow* parent, wxWindowID id, const wxColour& normal_colour,
                           const wxColour& activate_colour, const wxPoint& pos, long style,
                           const wxValidator& validator)
    : tile_(background), colours_{normal_colour, activate_colour} {
  wxString text;
  mnemonic_index_ = wxControl::FindAccelIndex(label, &text);
  if (mnemonic_index_ >= 0) mnemonic_ = wxToupper(text[mnemonic_index_]);
  ComposeBackgrounds(text, parent);
  menu_.reset(menu);
  SetFont(MenuFont());
  Create(parent, id, pos, style, validator);
  SetLabel(text);
  AccessibleName::Set(this, text, AccessibleName::kMenu);
  // Made for one scale: a screen of another scale needs them again.
  Bind(wxEVT_DPI_CHANGED, [this](wxDPIChangedEvent& event) {
    event.Skip();
    ComposeBackgrounds(GetLabel(), this);
    Refresh();
  });
}

void KtMenuButton::ComposeBackgrounds(const wxString& text, const wxWindow* scale_of) {
  const wxFont font = MenuFont();
  int text_width = 0;
  int text_height = 0;
  {
    wxMemoryDC measure;
    measure.SetFont(font);
    measure.GetTextExtent(text, &text_width, &text_height);
  }
  const wxBitmap tile = ImageUtil::BitmapFor(tile_, scale_of);
  const double scale = scale_of ? scale_of->GetContentScaleFactor() : 1.0;
  wxBitmap base;
  base.CreateScaled(text_width + kLabelPadding, tile.IsOk() ? tile.GetLogicalSize().y : text_height,
                    wxBITMAP_SCREEN_DEPTH, scale);
  if (tile.IsOk()) {
    ImageUtil::FillBigBitmapWithSmallBitmap(base, tile);
  } else {
    wxMemoryDC dc(base);
    dc.SetBackground(wxBrush(kPlainBackground));
    dc.Clear();
  }
  backgrounds_[kNormal] = LabelledImage(base, text, mnemonic_index_, font, colours_[kNormal]);
  backgrounds_[kActivate] = LabelledImage(base, text, mnemonic_index_, font, colours_[kActivate]);
}

bool KtMenuButton::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, long style,
                          const wxValidator& validator) {
  const wxBitmap& normal = backgrounds_[kNormal];
  wxASSERT_MSG(normal.IsOk(), "KtMenuButton::Create():normal.IsOk() failed");
  const wxSize size = normal.IsOk() ? normal.GetLogicalSize() : wxSize(0, 0);
  if (!wxControl::Create(parent, id, pos, size, style, validator, "control")) return false;
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  return true;
}

wxSize KtMenuButton::DoGetBestSize() const {
  const wxBitmap& normal = backgrounds_[kNormal];
  return normal.IsOk() ? normal.GetLogicalSize() : wxSize(0, 0);
}

void KtMenuButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  const wxBitmap& normal = backgrounds_[kNormal];
  if (!normal.IsOk()) return;
  dc.DrawBitmap(normal, 0, 0, true);
  const wxBitmap& disabled = backgrounds_[kDisabled];
  const wxBitmap& activate = backgrounds_[kActivate];
  if (!IsEnabled() && disabled.IsOk()) {
    dc.DrawBitmap(disabled, 0, 0, true);
  } else if (state_ == 1 && activate.IsOk()) {
    dc.DrawBitmap(activate, 0, 0, true);
  }
}

void KtMenuButton::SetStateNow(int state) {
  state_ = state;
  Refresh();
  Update();
}

void KtMenuButton::MakeActivate() { SetStateNow(1); }

void KtMenuButton::MakeNormal() { SetStateNow(0); }

bool KtMenuButton::Enable(bool enable) {
  const bool changed = wxControl::Enable(enable);
  Update();
  Refresh();
  return changed;
}

void KtMenuButton::OnEnter(wxMouseEvent&) {
  if (auto_change_state_) MakeActivate();
}

void KtMenuButton::OnLeave(wxMouseEvent&) {
  if (auto_change_state_) MakeNormal();
}

// The press goes up to the bar; its time tells the bar whether it is the
// press that has just closed a menu.
void KtMenuButton::OnLeftDown(wxMouseEvent& mouse) {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  click.SetTimestamp(mouse.GetTimestamp());
  GetEventHandler()->ProcessEvent(click);
}
