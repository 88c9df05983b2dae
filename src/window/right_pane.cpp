#include "window/right_pane.h"

#include <wx/sizer.h>

#include "skin/image_util.h"
#include "window/device_content_view.h"
#include "window/device_info_view.h"
#include "window/no_device_view.h"
#include "window/window_registry.h"

namespace {

wxBitmapBundle ClientBackground() {
  return ImageUtil::GetBitmapBundle("image/client/client_bg.png");
}

}  // namespace

wxIMPLEMENT_CLASS(RightPane, wxPanel);

RightPane::RightPane(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
                     const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  SetBackgroundBitmap(background);
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  WindowRegistry& windows = WindowRegistry::Get();

  no_device_view_ =
      new NoDeviceView(ClientBackground(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  column->Add(no_device_view_, 1, wxEXPAND | wxRIGHT, 2);
  no_device_view_->Hide();
  windows.no_device_view_ = no_device_view_;

  device_info_view_ =
      new DeviceInfoView(ClientBackground(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  column->Add(device_info_view_, 1, wxEXPAND | wxRIGHT, 2);
  device_info_view_->Hide();
  windows.device_info_view_ = device_info_view_;

  device_content_view_ =
      new DeviceContentView(ClientBackground(), this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
  column->Add(device_content_view_, 1, wxEXPAND | wxRIGHT, 2);
  device_content_view_->Hide();
  windows.device_content_view_ = device_content_view_;

  column->AddSpacer(5);
}

void RightPane::KTShowView(int view) {
  if (view < 0 || view > 7) {
    no_device_view_->Hide();
    device_info_view_->Hide();
    device_content_view_->Hide();
    return;
  }
  wxSizer* sizer = GetSizer();
  sizer->Hide(device_content_view_);
  sizer->Hide(device_info_view_);
  sizer->Hide(no_device_view_);
  if (view == 0) {
    sizer->Show(no_device_view_);
  } else if (view == 1) {
    sizer->Show(device_info_view_);
  } else {
    sizer->Show(device_content_view_);
  }
  sizer->Layout();
  if (view >= 3) device_content_view_->KTShowView(view - 3);
}

bool RightPane::KTIsShown(int view) {
  switch (view) {
    case 0:
      return no_device_view_->IsShown();
    case 1:
      return device_info_view_->IsShown();
    case 2:
      return device_content_view_->IsShown();
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      return device_content_view_->IsShown() && device_content_view_->KTIsShown(view - 3);
    default:
      return false;
  }
}
