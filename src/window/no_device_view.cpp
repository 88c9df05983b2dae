#include "window/no_device_view.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "common/image_util.h"

wxIMPLEMENT_CLASS(NoDeviceView, wxPanel);

NoDeviceView::NoDeviceView(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
                           const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  if (background) SetBackgroundBitmap(*background);
  delete background;

  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(40);
  title_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
  title_->SetFont(wxFont(30, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
  column->Add(title_, 0, wxEXPAND | wxLEFT, 40);
  column->AddSpacer(20);
  column->Add(
      new wxStaticBitmap(this, wxID_ANY,
                         ImageUtil::GetBitmapResource(
                             "image/client/getting-started/not_connect.png", wxBITMAP_TYPE_PNG),
                         wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
      0, wxEXPAND | wxLEFT, 40);
  column->AddSpacer(20);
  message_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              "staticText");
  message_->SetFont(wxFont(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false));
  column->Add(message_, 0, wxEXPAND | wxLEFT, 40);
  column->AddStretchSpacer(1);
  column->Add(new wxStaticBitmap(this, wxID_ANY,
                                 ImageUtil::GetBitmapResource(
                                     "image/client/getting-started/cable.png", wxBITMAP_TYPE_PNG),
                                 wxDefaultPosition, wxDefaultSize, 0, "staticBitmap"),
              0, wxALIGN_RIGHT | wxRIGHT, 25);
  SetSizer(column);
  SetupString();
}

void NoDeviceView::SetupString() {
  title_->SetLabel(_("Getting Started"));
  // On Linux a device on a cable is reached through the usbmuxd service; an
  // iPod or a copied media partition through its mounted folder.
  message_->SetLabel(
      _("No device detected! Please try to fix it as below:\n\n"
        " 1. Please make sure the usbmuxd service is installed and running, or mount the "
        "device's folder!\n"
        " 2. Please make sure the device is connected to your computer!\n"
        " 3. Please restart the program to try again!\n"));
}

void NoDeviceView::ChangeLanguage() {
  SetupString();
  Refresh(true);
  Update();
}
