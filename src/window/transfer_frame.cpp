#include "window/transfer_frame.h"

#include <unistd.h>
#include <wx/gbsizer.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <cstdio>

#include "app/transfer_app.h"
#include "common/app_util.h"
#include "common/image_util.h"
#include "domain/domain_language.h"
#include "export/partial_files.h"
#include "window/base/skin_panel.h"
#include "window/client.h"
#include "window/left_pane.h"
#include "window/status_bar.h"
#include "window/tool_bar.h"

namespace {

// A strip of the window's chrome, painted with its theme image.
SkinPanel* Strip(wxWindow* parent, const char* image, const wxSize& size) {
  SkinPanel* strip = new SkinPanel;
  strip->Create(parent, wxID_ANY, wxDefaultPosition, size, wxNO_BORDER);
  strip->SetMinSize(size);
  const wxBitmap bitmap = ImageUtil::GetBitmapResource(image, wxBITMAP_TYPE_PNG);
  if (bitmap.IsOk()) strip->SetBackgroundBitmap(bitmap);
  return strip;
}

}  // namespace

wxIMPLEMENT_CLASS(TransferFrame, wxFrame);

wxBEGIN_EVENT_TABLE(TransferFrame, wxFrame)
  EVT_CLOSE(TransferFrame::OnClose)
wxEND_EVENT_TABLE()

TransferFrame::TransferFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                             const wxSize& size)
    : wxFrame(parent, id, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
  SelectLanguage(DomainLanguage::GetDefaultLanguage());
  SetAppIcon();

  wxGridBagSizer* grid = new wxGridBagSizer(0, 0);
  SetSizer(grid);
  const char kTop[] = "image/border/top_border_bg.png";
  const char kTitle[] = "image/border/title_border_bg.png";
  const char kTool[] = "image/border/tool_border_bg.png";
  const char kBorder[] = "image/border/border_bg.png";
  const struct {
    int row, column;
    wxSize size;
    const char* image;
  } borders[] = {
      {0, 0, {5, 5}, kTop},     {0, 1, {-1, 5}, kTop},    {0, 2, {5, 5}, kTop},
      {1, 0, {5, 20}, kTitle},  {1, 2, {5, 20}, kTitle},  {2, 0, {5, 42}, kTool},
      {2, 2, {5, 42}, kTool},   {3, 0, {5, -1}, kBorder}, {3, 2, {5, -1}, kBorder},
      {4, 0, {5, 30}, kBorder}, {4, 2, {5, 30}, kBorder}, {5, 0, {5, 5}, kBorder},
      {5, 1, {-1, 5}, kBorder}, {5, 2, {5, 5}, kBorder},
  };
  for (const auto& border : borders) {
    grid->Add(Strip(this, border.image, border.size), wxGBPosition(border.row, border.column),
              wxGBSpan(1, 1), wxEXPAND);
  }

  TransferApp& app = wxGetApp();
  // The title strip; the system's own title bar moves and closes the window.
  SkinPanel* title_bar = Strip(this, "image/title/title_bg.png", wxSize(-1, 20));
  grid->Add(title_bar, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND);
  app.title_bar_ = title_bar;

  ToolBar* tool_bar = new ToolBar;
  app.tool_bar_ = tool_bar;
  tool_bar->Create(ImageUtil::GetBitmapResourceP("image/tool/tool_bg.png", wxBITMAP_TYPE_PNG), this,
                   wxID_ANY, wxDefaultPosition, wxSize(-1, 42));
  tool_bar->SetMinSize(wxSize(-1, 42));
  tool_bar->KTSetAccelerators(this);
  grid->Add(tool_bar, wxGBPosition(2, 1), wxGBSpan(1, 1), wxEXPAND);

  grid->Add(new Client(this, wxID_ANY, wxDefaultPosition, wxDefaultSize), wxGBPosition(3, 1),
            wxGBSpan(1, 1), wxEXPAND);

  StatusBar* status_bar = new StatusBar(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 30));
  status_bar->SetMinSize(wxSize(-1, 30));
  const wxBitmap status_background =
      ImageUtil::GetBitmapResource("image/status/status_bg.png", wxBITMAP_TYPE_PNG);
  if (status_background.IsOk()) status_bar->SetBackgroundBitmap(status_background);
  grid->Add(status_bar, wxGBPosition(4, 1), wxGBSpan(1, 1), wxEXPAND);
  app.status_bar_ = status_bar;

  grid->AddGrowableCol(1);
  grid->AddGrowableRow(3);
  grid->Fit(this);
  grid->SetSizeHints(this);
  Centre(wxBOTH);

  Bind(wxEVT_IDLE, &TransferFrame::OnIdle, this);
}

TransferFrame::~TransferFrame() { delete locale_; }

void TransferFrame::SelectLanguage(int language) {
  delete locale_;
  locale_ = new wxLocale;
  {
    // A language the system has no locale for still gets its catalogue.
    wxLogNull quiet;
    locale_->Init(DomainLanguage::ToToolkitLanguage(language), wxLOCALE_LOAD_DEFAULT);
  }
  locale_->AddCatalogLookupPathPrefix(AppUtil::getInstallDirectory() + "/Language");
  locale_->AddCatalog("language");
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
  if (detection_started_ || !IsShown()) return;
  detection_started_ = true;
  Unbind(wxEVT_IDLE, &TransferFrame::OnIdle, this);
  if (LeftPane* left_pane = wxGetApp().left_pane_) left_pane->KTDetectDevice();
}

void TransferFrame::OnClose(wxCloseEvent&) { EndProcess(); }

void TransferFrame::EndProcess() {
  PartialFiles::DiscardAll();
  std::fflush(nullptr);
  _exit(0);
}
