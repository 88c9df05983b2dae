#include "window/transfer_frame.h"

#include <unistd.h>
#include <wx/dataview.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

#include <algorithm>
#include <cstdio>

#include "base/app_util.h"
#include "base/my_event.h"
#include "base/product_info.h"
#include "base/window_state.h"
#include "export/partial_files.h"
#include "settings/domain_language.h"
#include "skin/face_value.h"
#include "skin/image_util.h"
#include "window/base/focus_ring.h"
#include "window/base/kt_border.h"
#include "window/base/kt_title_bar.h"
#include "window/base/window_manager_drag.h"
#include "window/client.h"
#include "window/device_content_view.h"
#include "window/device_info_view.h"
#include "window/drag_out.h"
#include "window/left_pane.h"
#include "window/no_device_view.h"
#include "window/preview_files.h"
#include "window/status_bar.h"
#include "window/tool_bar.h"
#include "window/update_check.h"
#include "window/window_registry.h"
#include "workers/do_detect_device.h"

namespace {

wxBitmapBundle Theme(const wxString& name) { return ImageUtil::GetBitmapBundle(name); }

// A title-bar box's three pictures, named after the box.
KTTitleBar::BoxBitmaps Box(const wxString& box) {
  const wxString stem = "image/title/" + box;
  return {Theme(stem + "_normal.png"), Theme(stem + "_hover.png"), Theme(stem + "_pressed.png")};
}

// One border strip, resizing frame from its edge or corner.
KTBorder* Border(KTResizableFrameBase* frame, int direction, const char* image,
                 const wxSize& size) {
  KTBorder* border = new KTBorder(direction, frame, size);
  border->SetMinSize(size);
  border->SetBackgroundBitmap(Theme(image));
  border->set_frame(frame);
  border->set_active(true);
  return border;
}

KTTitleBar* TitleBar(KTResizableFrameBase* frame, const wxString& title) {
  KTTitleBar* title_bar = new KTTitleBar(
      KTTitleBar::kShowIcon | KTTitleBar::kCentreVertically, Theme("image/title/title_bg.png"),
      Theme("image/title/icon.png"), Box("minimize"), Box("maximize"), Box("restore"), Box("close"),
      frame, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxSize(5, 5), wxSize(5, 5), 5, 0);
  title_bar->SetMinSize(wxSize(-1, 20));
  title_bar->title_label()->SetForegroundColour(
      FaceValue::Colour("/face/title/text-colour", wxColour(199, 208, 218)));
  title_bar->SetTitleFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
  title_bar->SetTitleLabel(title);
  title_bar->set_frame(frame);
  title_bar->set_active(true);
  return title_bar;
}

}  // namespace

wxIMPLEMENT_CLASS(TransferFrame, KTResizableFrameBase);

wxBEGIN_EVENT_TABLE(TransferFrame, KTResizableFrameBase)
  EVT_CLOSE(TransferFrame::OnClose)
  EVT_COMMAND(wxID_ANY, wxEVT_SELECT_LANGUAGE, TransferFrame::OnLanguage)
  EVT_COMMAND(wxID_ANY, wxEVT_CHECK_FOR_UPDATE, TransferFrame::OnCheckForUpdate)
wxEND_EVENT_TABLE()

TransferFrame::TransferFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size)
    : KTResizableFrameBase(parent, id, title, pos, size) {
  SelectLanguage(DomainLanguage::GetDefaultLanguage());
  // Opening a phone takes longer than building the window: the detection
  // starts now, in the chosen language, and its answers go to the left pane
  // once the window is up.
  DoDetectDevice* detection = new DoDetectDevice(this);
  if (detection->Run() == wxTHREAD_NO_ERROR) {
    detection_started_ = true;
    for (int answer : {kDetectDeviceCompletedId, kPictureDatesArrivedId})
      Bind(wxEVT_THREAD, &TransferFrame::OnDetectionAnswer, this, answer);
  } else {
    delete detection;
  }
  SetAppIcon();

  wxGridBagSizer* grid = new wxGridBagSizer(0, 0);
  SetSizer(grid);
  const char kTop[] = "image/border/top_border_bg.png";
  const char kTitle[] = "image/border/title_border_bg.png";
  const char kTool[] = "image/border/tool_border_bg.png";
  const char kBorder[] = "image/border/border_bg.png";
  const struct {
    int row, column, direction;
    wxSize size;
    const char* image;
  } borders[] = {
      {0, 0, KTBorder::kTopLeft, {5, 5}, kTop},    {0, 1, KTBorder::kTop, {-1, 5}, kTop},
      {0, 2, KTBorder::kTopRight, {5, 5}, kTop},   {1, 0, KTBorder::kLeft, {5, 20}, kTitle},
      {1, 2, KTBorder::kRight, {5, 20}, kTitle},   {2, 0, KTBorder::kLeft, {5, 42}, kTool},
      {2, 2, KTBorder::kRight, {5, 42}, kTool},    {3, 0, KTBorder::kLeft, {5, -1}, kBorder},
      {3, 2, KTBorder::kRight, {5, -1}, kBorder},  {4, 0, KTBorder::kLeft, {5, 30}, kBorder},
      {4, 2, KTBorder::kRight, {5, 30}, kBorder},  {5, 0, KTBorder::kBottomLeft, {5, 5}, kBorder},
      {5, 1, KTBorder::kBottom, {-1, 5}, kBorder}, {5, 2, KTBorder::kBottomRight, {5, 5}, kBorder},
  };
  for (const auto& border : borders) {
    grid->Add(Border(this, border.direction, border.image, border.size),
              wxGBPosition(border.row, border.column), wxGBSpan(1, 1), wxEXPAND);
  }

  WindowRegistry& windows = WindowRegistry::Get();
  KTTitleBar* title_bar = TitleBar(this, title);
  grid->Add(title_bar, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND);
  windows.title_bar_ = title_bar;

  ToolBar* tool_bar = new ToolBar;
  windows.tool_bar_ = tool_bar;
  tool_bar->Create(Theme("image/tool/tool_bg.png"), this, wxID_ANY, wxDefaultPosition,
                   wxSize(-1, 42));
  tool_bar->SetMinSize(wxSize(-1, 42));
  tool_bar->KTSetAccelerators(this);
  grid->Add(tool_bar, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND);

  client_ = new Client(this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  grid->Add(client_, wxGBPosition(3, 1), wxGBSpan(1, 1), wxEXPAND);

  StatusBar* status_bar = new StatusBar(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 30));
  status_bar->SetMinSize(wxSize(-1, 30));
  status_bar->SetBackgroundBitmap(Theme("image/status/status_bg.png"));
  grid->Add(status_bar, wxGBPosition(4, 1), wxGBSpan(1, 1), wxEXPAND);
  windows.status_bar_ = status_bar;

  // Tab follows the window as it is read: the device, its tree and lists,
  // then the strip above them (search, Export, the views), then the boxes
  // of the title bar.
  tool_bar->MoveAfterInTabOrder(client_);
  title_bar->MoveAfterInTabOrder(tool_bar);
  FocusRing::Attach(windows.navigation_tree_);

  grid->AddGrowableCol(1);
  grid->AddGrowableRow(3);
  grid->Fit(this);
  grid->SetSizeHints(this);
  RestoreWindowState();
  if (detection_started_) windows.left_pane_->ShowDetecting();

  Bind(wxEVT_IDLE, &TransferFrame::OnIdle, this);
  Bind(wxEVT_SIZE, &TransferFrame::OnSizeOrMove, this);
  Bind(wxEVT_MOVE, &TransferFrame::OnSizeOrMove, this);
}

void TransferFrame::RestoreWindowState() {
  WindowState kept;
  kept.Read(WindowState::Path());
  const int display = kept.has_place ? wxDisplay::GetFromPoint(wxPoint(kept.x, kept.y)) : -1;
  const wxRect area = wxDisplay(display >= 0 ? display : 0).GetClientArea();
  const wxSize minimum = GetMinSize();
  int width = 0;
  int height = 0;
  WindowState::FittedSize(kept, minimum.x, minimum.y, area.width, area.height, &width, &height);
  SetSize(width, height);
  // Only a place whose whole window is still on that screen.
  if (kept.has_place && display >= 0 && !WindowManagerDrag::OnWayland() &&
      area.Contains(wxRect(kept.x, kept.y, width, height))) {
    Move(kept.x, kept.y);
  } else {
    Centre(wxBOTH);
  }
  normal_rect_ = GetRect();
  if (kept.maximized) Maximize();
  kept_sash_ = kept.sash;
  kept_columns_ = kept.column_widths;
}

// Once the window has its size: the splitter would move an earlier sash by
// its gravity.
void TransferFrame::RestorePaneState() {
  if (kept_sash_ > 0 && kept_sash_ < client_->GetClientSize().x) {
    client_->SetSashPosition(kept_sash_);
  }
  if (wxDataViewCtrl* list = WindowRegistry::Get().public_list_) {
    const unsigned count =
        std::min<unsigned>(list->GetColumnCount(), static_cast<unsigned>(kept_columns_.size()));
    for (unsigned i = 0; i < count; ++i) {
      if (kept_columns_[i] > 0) list->GetColumn(i)->SetWidth(kept_columns_[i]);
    }
  }
}

void TransferFrame::SaveWindowState() const {
  WindowState state;
  state.has_size = true;
  state.width = normal_rect_.width;
  state.height = normal_rect_.height;
  state.has_place = !WindowManagerDrag::OnWayland();
  state.x = normal_rect_.x;
  state.y = normal_rect_.y;
  state.maximized = IsMaximized();
  state.sash = client_->GetSashPosition();
  // GTK gives a list's columns their widths only while it is on screen.
  wxDataViewCtrl* list = WindowRegistry::Get().public_list_;
  if (list && list->IsShownOnScreen()) {
    for (unsigned i = 0; i < list->GetColumnCount(); ++i) {
      state.column_widths.push_back(list->GetColumn(i)->GetWidth());
    }
  } else {
    state.column_widths = kept_columns_;
  }
  state.Write(WindowState::Path());
}

void TransferFrame::OnSizeOrMove(wxEvent& event) {
  event.Skip();
  if (!IsMaximized() && !IsIconized() && !IsFullScreen()) normal_rect_ = GetRect();
}

TransferFrame::~TransferFrame() = default;

void TransferFrame::SelectLanguage(int language) {
  // The old locale goes before the new one is installed.
  locale_.reset();
  locale_.reset(DomainLanguage::InstallLocale(language));
}

void TransferFrame::StoreLanguage(int language) { DomainLanguage::SetDefaultLanguage(language); }

void TransferFrame::SetAppIcon() {
  const wxBitmap bitmap =
      ImageUtil::GetBitmapResource("application/application.png", wxBITMAP_TYPE_PNG);
  if (!bitmap.IsOk()) return;
  wxIcon icon;
  icon.CopyFromBitmap(bitmap);
  SetIcon(icon);
}

void TransferFrame::OnIdle(wxIdleEvent& event) {
  event.Skip();
  if (shown_once_ || !IsShown()) return;
  shown_once_ = true;
  Unbind(wxEVT_IDLE, &TransferFrame::OnIdle, this);
  RestorePaneState();
  // The keyboard starts in the tree, not in the first box of the title bar
  // that GTK would pick.
  WindowRegistry& windows = WindowRegistry::Get();
  if (windows.navigation_tree_) windows.navigation_tree_->SetFocus();
  LeftPane* left_pane = windows.left_pane_;
  if (left_pane && !detection_started_) left_pane->KTDetectDevice();
}

void TransferFrame::OnDetectionAnswer(wxThreadEvent& event) {
  if (LeftPane* left_pane = WindowRegistry::Get().left_pane_) left_pane->ProcessWindowEvent(event);
}

void TransferFrame::Refresh(bool, const wxRect*) {}

void TransferFrame::RefreshAll() {
  KTResizableFrameBase::Refresh(false);
  Update();
}

void TransferFrame::OnLanguage(wxCommandEvent& event) {
  const int code = event.GetInt();
  // Saved before anything changes, so the choice holds at the next start.
  DomainLanguage::SetDefaultLanguage(code);
  SelectLanguage(code);
  WindowRegistry& windows = WindowRegistry::Get();
  if (windows.tool_bar_) windows.tool_bar_->ChangeLanguage();
  if (windows.left_pane_) windows.left_pane_->ChangeLanguage();
  if (windows.no_device_view_) windows.no_device_view_->ChangeLanguage();
  if (windows.title_bar_) {
    windows.title_bar_->SetTitleFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold());
    windows.title_bar_->SetTitleLabel(ProductInfo::GetProductAlias());
    windows.title_bar_->SetupString();
    windows.title_bar_->Refresh(false);
  }
  if (windows.device_info_view_) windows.device_info_view_->ChangeLanguage();
  if (windows.device_content_view_) windows.device_content_view_->ChangeLanguage();
}

void TransferFrame::OnCheckForUpdate(wxCommandEvent& event) {
  UpdateCheck::ShowAnswer(this, event.GetString());
}

void TransferFrame::OnClose(wxCloseEvent&) {
  SaveWindowState();
  EndProcess();
}

void TransferFrame::EndProcess() {
  PartialFiles::DiscardAll();
  PreviewFiles::RemoveAll();
  DragOut::RemoveAll();
  std::fflush(nullptr);
  _exit(0);
}
