#include "window/base/kt_title_bar.h"

#include <wx/generic/statbmpg.h>
#include <wx/intl.h>
#include <wx/stattext.h>

#include "window/base/kt_button.h"
#include "window/base/kt_resizable_frame_base.h"
#include "window/base/pw_window_move.h"

wxIMPLEMENT_DYNAMIC_CLASS(KTTitleBar, wxPanel);

wxBEGIN_EVENT_TABLE(KTTitleBar, wxPanel)
  EVT_SIZE(KTTitleBar::OnSize)
  EVT_LEFT_DOWN(KTTitleBar::OnLeftDown)
  EVT_LEFT_UP(KTTitleBar::OnLeftUp)
  EVT_LEFT_DCLICK(KTTitleBar::OnLeftDClick)
  EVT_MOUSE_CAPTURE_LOST(KTTitleBar::OnMouseCaptureLost)
  EVT_MOTION(KTTitleBar::OnMouseMove)
  EVT_BUTTON(KTTitleBar::kCloseId, KTTitleBar::OnCloseBoxClicked)
  EVT_BUTTON(KTTitleBar::kMaximizeId, KTTitleBar::OnMaximizeBoxClicked)
  EVT_BUTTON(KTTitleBar::kRestoreId, KTTitleBar::OnMaximizeBoxClicked)
  EVT_BUTTON(KTTitleBar::kMinimizeId, KTTitleBar::OnMinimizeBoxClicked)
wxEND_EVENT_TABLE()

KTTitleBar::KTTitleBar(int style, const wxBitmapBundle& background, const wxBitmapBundle& icon,
                       const BoxBitmaps& minimize, const BoxBitmaps& maximize,
                       const BoxBitmaps& restore, const BoxBitmaps& close, wxWindow* parent,
                       wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       const wxSize& left_margin, const wxSize& right_margin, int icon_gap,
                       int button_gap)
    : show_icon_((style & kShowIcon) != 0),
      centre_vertically_((style & kCentreVertically) != 0),
      background_(background),
      icon_(icon),
      minimize_(minimize),
      maximize_(maximize),
      restore_(restore),
      close_(close),
      title_(title),
      left_margin_(left_margin),
      right_margin_(right_margin),
      icon_gap_(icon_gap),
      button_gap_(button_gap) {
  Create(parent, id, pos, size);
}

KTButton* KTTitleBar::CreateBox(const BoxBitmaps& bitmaps, int id) {
  // A box without its picture would have no size: a blank one stands in.
  const wxBitmapBundle normal =
      bitmaps.normal.IsOk() ? bitmaps.normal : wxBitmapBundle(wxBitmap(16, 16));
  return new KTButton(background_, normal, bitmaps.hover, bitmaps.pressed, this, id,
                      wxDefaultPosition);
}

bool KTTitleBar::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size) {
  if (!SkinPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel")) {
    return false;
  }
  SetBackgroundBitmap(background_);
  icon_control_ = new wxGenericStaticBitmap(this, wxID_ANY,
                                            icon_.IsOk() ? icon_ : wxBitmapBundle(wxBitmap(16, 16)),
                                            wxDefaultPosition, wxSize(16, 16), 0, "staticBitmap");
  icon_control_->Show(show_icon_);
  title_label_ =
      new wxStaticText(this, wxID_ANY, title_, wxDefaultPosition, wxSize(-1, 16), 0, "staticText");
  // Dragging by the title works as dragging by the bar.
  title_label_->Bind(wxEVT_LEFT_DOWN, &KTTitleBar::OnLeftDown, this);
  title_label_->Bind(wxEVT_LEFT_UP, &KTTitleBar::OnLeftUp, this);
  title_label_->Bind(wxEVT_LEFT_DCLICK, &KTTitleBar::OnLeftDClick, this);
  title_label_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &KTTitleBar::OnMouseCaptureLost, this);
  title_label_->Bind(wxEVT_MOTION, &KTTitleBar::OnMouseMove, this);
  icon_control_->Bind(wxEVT_LEFT_DOWN, &KTTitleBar::OnLeftDown, this);
  icon_control_->Bind(wxEVT_LEFT_UP, &KTTitleBar::OnLeftUp, this);
  icon_control_->Bind(wxEVT_LEFT_DCLICK, &KTTitleBar::OnLeftDClick, this);
  icon_control_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &KTTitleBar::OnMouseCaptureLost, this);
  icon_control_->Bind(wxEVT_MOTION, &KTTitleBar::OnMouseMove, this);

  close_box_ = CreateBox(close_, kCloseId);
  maximize_box_ = CreateBox(maximize_, kMaximizeId);
  restore_box_ = CreateBox(restore_, kRestoreId);
  minimize_box_ = CreateBox(minimize_, kMinimizeId);
  restore_box_->Hide();
  // Tab goes through the boxes as they are seen, left to right.
  for (KTButton* box : {minimize_box_, maximize_box_, restore_box_}) {
    box->MoveBeforeInTabOrder(close_box_);
  }
  SetupString();
  KTLayoutControl();
  return true;
}

void KTTitleBar::SetupString() {
  minimize_box_->SetToolTip(_("Minimize"));
  maximize_box_->SetToolTip(_("Maximize"));
  restore_box_->SetToolTip(_("Restore"));
  close_box_->SetToolTip(_("Close"));
}

bool KTTitleBar::ChildrenExist() const {
  return icon_control_ && title_label_ && minimize_box_ && maximize_box_ && restore_box_ &&
         close_box_;
}

void KTTitleBar::KTLayoutControl() {
  if (!ChildrenExist()) return;
  const wxSize bar = GetClientSize();
  const wxSize icon = icon_control_->GetSize();
  const wxSize title = title_label_->GetSize();
  auto top = [&](const wxSize& child, int margin) {
    return centre_vertically_ ? (bar.y - child.y) / 2 : margin;
  };
  int title_x = left_margin_.x;
  if (show_icon_) {
    icon_control_->Move(left_margin_.x, top(icon, left_margin_.y));
    title_x += icon.x + icon_gap_;
  }
  title_label_->Move(title_x, top(title, left_margin_.y));
  const int close_x = bar.x - right_margin_.x - close_box_->GetSize().x;
  close_box_->Move(close_x, top(close_box_->GetSize(), right_margin_.y));
  const int maximize_x = close_x - maximize_box_->GetSize().x - button_gap_;
  maximize_box_->Move(maximize_x, top(maximize_box_->GetSize(), right_margin_.y));
  restore_box_->Move(maximize_x, top(restore_box_->GetSize(), right_margin_.y));
  const int minimize_x = maximize_x - minimize_box_->GetSize().x - button_gap_;
  minimize_box_->Move(minimize_x, top(minimize_box_->GetSize(), right_margin_.y));
}

wxSize KTTitleBar::DoGetBestSize() const {
  if (!ChildrenExist()) return wxSize(0, -1);
  int width = left_margin_.x + title_label_->GetSize().x + minimize_box_->GetSize().x +
              maximize_box_->GetSize().x + close_box_->GetSize().x + 2 * button_gap_ +
              right_margin_.x;
  if (show_icon_) width += icon_control_->GetSize().x + icon_gap_;
  return wxSize(width, -1);
}

KTButton* KTTitleBar::button(int id) const {
  switch (id) {
    case kCloseId:
      return close_box_;
    case kMaximizeId:
      return maximize_box_;
    case kRestoreId:
      return restore_box_;
    case kMinimizeId:
      return minimize_box_;
  }
  return nullptr;
}

void KTTitleBar::SetTitleFont(const wxFont& font) {
  title_label_->SetFont(font);
  SetTitleLabel(title_);
}

void KTTitleBar::SetTitleLabel(const wxString& label) {
  title_ = label;
  title_label_->SetLabelText(label);
  // As wide as the text in the label's own font; the bar's height is set.
  title_label_->SetSize(title_label_->GetTextExtent(label).x, title_label_->GetSize().y);
  KTLayoutControl();
}

void KTTitleBar::KTShowMaximized(bool maximized) {
  if (!ChildrenExist()) return;
  maximize_box_->Show(!maximized);
  restore_box_->Show(maximized);
}

void KTTitleBar::OnSize(wxSizeEvent& event) {
  KTLayoutControl();
  event.Skip();
}

// The title and the icon pass their mouse events on; the bar itself holds
// the capture, so its events are taken in its own coordinates.
wxMouseEvent KTTitleBar::OnBar(const wxMouseEvent& event) {
  wxMouseEvent on_bar(event);
  wxWindow* source = static_cast<wxWindow*>(event.GetEventObject());
  if (source && source != this) {
    on_bar.SetPosition(ScreenToClient(source->ClientToScreen(event.GetPosition())));
    on_bar.SetEventObject(this);
  }
  return on_bar;
}

void KTTitleBar::OnLeftDown(wxMouseEvent& event) {
  event.Skip();
  if (!active_ || !frame_) return;
  wxMouseEvent on_bar = OnBar(event);
  PwWindowMove::CallOnLeftDown2(frame_, this, on_bar, grab_offset_);
}

void KTTitleBar::OnMouseMove(wxMouseEvent& event) {
  event.Skip();
  if (!active_ || !frame_ || frame_->IsMaximized()) return;
  wxPoint to;
  wxMouseEvent on_bar = OnBar(event);
  if (PwWindowMove::KTDragMotion(frame_, this, on_bar, grab_offset_, &to)) {
    frame_->KTUpdatePosition(to);
  }
}

void KTTitleBar::OnLeftUp(wxMouseEvent& event) {
  event.Skip();
  wxMouseEvent on_bar = OnBar(event);
  PwWindowMove::CallOnLeftUp2(frame_, this, on_bar, grab_offset_);
}

void KTTitleBar::OnLeftDClick(wxMouseEvent& event) {
  event.Skip();
  ToggleMaximized();
}

void KTTitleBar::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is gone already: the drag ends where it was.
}

void KTTitleBar::OnCloseBoxClicked(wxCommandEvent& event) {
  if (active_ && frame_) frame_->OnCloseBoxClicked(event);
}

void KTTitleBar::OnMaximizeBoxClicked(wxCommandEvent&) { ToggleMaximized(); }

// The boxes follow from the frame's state (KTResizableFrameBase), so a
// frame maximized by the window manager shows the same boxes.
void KTTitleBar::ToggleMaximized() {
  if (!active_ || !frame_) return;
  frame_->Maximize(!frame_->IsMaximized());
}

void KTTitleBar::OnMinimizeBoxClicked(wxCommandEvent&) {
  if (active_ && frame_ && !frame_->IsIconized()) frame_->Iconize(true);
}
