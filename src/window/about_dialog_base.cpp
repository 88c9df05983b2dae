#include "window/about_dialog_base.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include "base/kt_app_path.h"
#include "base/product_info.h"
#include "settings/domain_option.h"
#include "skin/image_util.h"
#include "window/base/gtk/pw_hyperlink_ctrl.h"
#include "window/base/gtk/pw_static_bitmap.h"
#include "window/base/gtk/pw_static_text.h"
#include "window/base/pw_bitmap_button.h"
#include "window/base/pw_window_move.h"

namespace {

const int kLogoSize = 80;

wxFont BoldFont() {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  font.SetPointSize(10);
  font.MakeBold();
  return font;
}

// Centres a control horizontally on a dialog width at height y.
void PlaceCentred(wxWindow* control, int dialog_width, int y) {
  control->SetSize(control->GetBestSize());
  control->Move((dialog_width - control->GetSize().x) / 2, y);
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AboutDialogBase, wxDialog);

wxBEGIN_EVENT_TABLE(AboutDialogBase, wxDialog)
  EVT_BUTTON(AboutDialogBase::kCloseButtonId, AboutDialogBase::OnCloseWindow)
  EVT_BUTTON(wxID_CLOSE, AboutDialogBase::OnCloseWindow)
  EVT_BUTTON(wxID_OK, AboutDialogBase::OnCloseWindow)
  EVT_BUTTON(AboutDialogBase::kMinimizeButtonId, AboutDialogBase::OnMinWindow)
  EVT_LEFT_DOWN(AboutDialogBase::OnLeftDown)
  EVT_LEFT_UP(AboutDialogBase::OnLeftUp)
  EVT_MOTION(AboutDialogBase::OnMouseMove)
wxEND_EVENT_TABLE()

bool AboutDialogBase::Create(const wxBitmap& background, wxWindow* parent, int id,
                             const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style) {
  if (!wxDialog::Create(parent, id, title, pos, size, style, "dialog")) return false;
  if (background.IsOk()) {
    background_ = background;
    Bind(wxEVT_PAINT, &AboutDialogBase::OnPaint, this);
  }
  const wxBitmap icon =
      ImageUtil::GetBitmapResource("application/application.png", wxBITMAP_TYPE_PNG);
  if (icon.IsOk()) {
    logo_ = wxBitmap(icon.ConvertToImage().Scale(kLogoSize, kLogoSize, wxIMAGE_QUALITY_HIGH));
  }
  CreateTitleControl();
  CreateControl();
  CreateOkButton();
  // Escape closes the box as "Ok" does.
  SetEscapeId(wxID_OK);
  SetShapeRegion(size.x, size.y);
  Centre(wxBOTH);
  return true;
}

// Each caption button stands on its own piece of the dialog's picture, so
// the rounded edge shows through where its picture is transparent.
void AboutDialogBase::CreateTitleControl() {
  const struct {
    int id;
    const char* normal;
    const char* pressed;
    const char* hover;
    int gap;  // to the right neighbour: the dialog's edge, then the close button
  } buttons[] = {
      {kCloseButtonId, "image/title/close_normal.png", "image/title/close_pressed.png",
       "image/title/close_hover.png", 4},
      {kMinimizeButtonId, "image/title/minimize_normal.png", "image/title/minimize_pressed.png",
       "image/title/minimize_hover.png", 1},
  };
  int right = GetSize().x;
  for (const auto& b : buttons) {
    const wxBitmapBundle normal = ImageUtil::GetBitmapBundle(b.normal);
    const wxSize size = normal.IsOk() ? normal.GetDefaultSize() : wxSize(20, 20);
    const wxPoint position(right - size.x - b.gap, 2);
    PwBitmapButton* button = new PwBitmapButton(this, b.id, position, size, wxBORDER_NONE);
    button->set_normal_bitmap(normal);
    button->set_down_bitmap(ImageUtil::GetBitmapBundle(b.pressed));
    button->set_enter_bitmap(ImageUtil::GetBitmapBundle(b.hover));
    if (background_.IsOk()) {
      button->set_background(ImageUtil::GetBackgroundImageFromPosition(background_, position.x,
                                                                       position.y, size.x, size.y));
    }
    button->SetToolTip(b.id == kCloseButtonId ? _("Close") : _("Minimize"));
    right = position.x;
  }
}

void AboutDialogBase::CreateControl() {
  const int width = GetSize().x;
  // The controls on the picture paint their piece of it behind them.
  wxBitmap* under = background_.IsOk() ? &background_ : nullptr;
  if (logo_.IsOk()) {
    PwStaticBitmap* logo = new PwStaticBitmap;
    logo->Create(this, wxID_ANY, logo_, wxDefaultPosition, logo_.GetSize(), 0, "staticBitmap");
    logo->SetBg(under);
    logo->Move((width - logo_.GetWidth()) / 2, 36);
  }

  const wxString home = DomainOption(KTAppPath::GetUrlFilePath()).home_url();
  if (!home.empty()) {
    PwHyperLinkCtrl* link = new PwHyperLinkCtrl;
    link->Create(this, wxID_ANY, home, home, wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE,
                 "hyperlink");
    link->SetBg(under);
    link->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Underlined());
    PlaceCentred(link, width, 190);
  }

  const wxString product = ProductInfo::GetProductAlias() + " " + ProductInfo::GetVersion();
  // The notice line: lead-in, build year, company, closing text.
  // Texts to translate stay ASCII: the catalogue is searched for them as
  // they are, whatever the system's locale.
  const wxString notice = _("Copyright ") + wxString::FromUTF8("\xC2\xA9 ") +
                          ProductInfo::GetBuildYear() + " " + ProductInfo::GetCorporation() +
                          _(". All rights reserved.");
  const struct {
    wxString text;
    int y;
  } lines[] = {{product, 120}, {notice, 150}};
  for (const auto& line : lines) {
    PwStaticText* text = new PwStaticText;
    text->Create(this, wxID_ANY, line.text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    text->SetBg(under);
    text->SetForegroundColour(*wxBLACK);
    PlaceCentred(text, width, line.y);
  }
}

void AboutDialogBase::CreateOkButton() {
  const wxSize dialog = GetSize();
  ok_button_ = new wxButton(this, wxID_OK, _("Ok"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "button");
  ok_button_->SetFont(BoldFont());
  wxClientDC dc(ok_button_);
  dc.SetFont(ok_button_->GetFont());
  const wxSize label = dc.GetTextExtent(ok_button_->GetLabel());
  // The label's size with a margin; never smaller than the theme's own
  // button, which would clip the label.
  wxSize size(label.x + 16, label.y + 8);
  size.IncTo(ok_button_->GetBestSize());
  ok_button_->SetSize(size);
  ok_button_->Move(dialog.x - size.x - 20, dialog.y - size.y - 40);
  ok_button_->SetFocus();
}

void AboutDialogBase::SetShapeRegion(int width, int height) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  wxBitmap mask(width, height);
  {
    wxMemoryDC dc(mask);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRoundedRectangle(0, 0, width, height, 8);
  }
  SetShape(wxRegion(mask, *wxBLACK));
}

void AboutDialogBase::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  PaintBg(dc);
  PaintTitle(dc);
}

void AboutDialogBase::PaintBg(wxDC& dc) {
  if (background_.IsOk()) dc.DrawBitmap(background_, 0, 0, false);
}

void AboutDialogBase::PaintTitle(wxDC& dc) {
  dc.SetFont(BoldFont());
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.DrawText(GetTitle(), 20, 6);
}

void AboutDialogBase::OnCloseWindow(wxCommandEvent&) { EndModal(0); }

void AboutDialogBase::OnMinWindow(wxCommandEvent&) {
  if (wxWindow* top = wxTheApp->GetTopWindow()) {
    if (wxTopLevelWindow* frame = wxDynamicCast(top, wxTopLevelWindow)) frame->Iconize(true);
  }
}

// Dragging the box by its own surface.
void AboutDialogBase::OnLeftDown(wxMouseEvent& event) {
  PwWindowMove::CallOnLeftDown2(this, this, event, grab_offset_);
}

void AboutDialogBase::OnMouseMove(wxMouseEvent& event) {
  PwWindowMove::CallOnMotion2(this, this, event, grab_offset_);
}

void AboutDialogBase::OnLeftUp(wxMouseEvent& event) {
  PwWindowMove::CallOnLeftUp2(this, this, event, grab_offset_);
}
