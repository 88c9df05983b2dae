#include "window/no_device_view.h"

#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "skin/image_util.h"
#include "window/device_folder_opener.h"

namespace {

// Left of the title, the texts and the links.
const int kTextMargin = 40;
const int kRightMargin = 8;

}  // namespace

wxIMPLEMENT_CLASS(NoDeviceView, wxPanel);

NoDeviceView::NoDeviceView(const wxBitmapBundle& background, wxWindow* parent, int id,
                           const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  SetBackgroundBitmap(background);

  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(28);
  title_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
  title_->SetFont(wxFont(30, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false));
  column->Add(title_, 0, wxEXPAND | wxLEFT, kTextMargin);
  column->AddSpacer(20);
  picture_ =
      new wxStaticBitmap(this, wxID_ANY,
                         ImageUtil::GetBitmapResource(
                             "image/client/getting-started/not_connect.png", wxBITMAP_TYPE_PNG),
                         wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  column->Add(picture_, 0, wxEXPAND | wxLEFT, kTextMargin);
  column->AddSpacer(20);
  message_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              "staticText");
  const wxFont text_font(12, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
  message_->SetFont(text_font);
  column->Add(message_, 0, wxEXPAND | wxLEFT, kTextMargin);
  column->AddSpacer(8);
  // Without a phone at hand: the sample installed with the program, or a
  // device folder picked by hand.
  wxBoxSizer* links = new wxBoxSizer(wxHORIZONTAL);
  sample_link_ = new wxHyperlinkCtrl(this, wxID_ANY, "-", wxEmptyString, wxDefaultPosition,
                                     wxDefaultSize, wxHL_ALIGN_LEFT | wxNO_BORDER, "sampleLink");
  open_folder_link_ =
      new wxHyperlinkCtrl(this, wxID_ANY, "-", wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxHL_ALIGN_LEFT | wxNO_BORDER, "openFolderLink");
  for (wxHyperlinkCtrl* link : {sample_link_, open_folder_link_}) {
    link->SetFont(text_font);
    links->Add(link, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 24);
  }
  sample_link_->Bind(wxEVT_HYPERLINK, &NoDeviceView::OnSampleLink, this);
  open_folder_link_->Bind(wxEVT_HYPERLINK, &NoDeviceView::OnOpenFolderLink, this);
  column->Add(links, 0, wxLEFT, kTextMargin);
  column->AddStretchSpacer(1);
  cable_ = new wxStaticBitmap(
      this, wxID_ANY,
      ImageUtil::GetBitmapResource("image/client/getting-started/cable.png", wxBITMAP_TYPE_PNG),
      wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  column->Add(cable_, 0, wxALIGN_RIGHT | wxRIGHT, 25);
  Bind(wxEVT_SIZE, &NoDeviceView::OnSize, this);
  SetSizer(column);
  SetupString();
}

void NoDeviceView::SetupString() {
  title_->SetLabel(_("Getting Started"));
  // On Linux a device on a cable is reached through the usbmuxd service; an
  // iPod or a copied media partition through its mounted folder.
  message_text_ =
      _("No device detected! Please try to fix it as below:\n\n"
        " 1. Please make sure the usbmuxd service is installed and running, or mount the "
        "device's folder!\n"
        " 2. Please make sure the device is connected to your computer!\n"
        " 3. Please restart the program to try again!\n");
  sample_link_->SetLabel(_("Try the sample device"));
  open_folder_link_->SetLabel(_("Open a device folder..."));
  wrapped_width_ = -1;
  FitToSize();
  Layout();
}

// The message is wrapped to the view's width here, so that the layout
// knows its height. The pictures are decoration: when the view is too
// short for all of it, the cable goes first, then the illustration, so
// that the hints and the links stay whole.
void NoDeviceView::FitToSize() {
  const wxSize size = GetClientSize();
  // A resize sends the view several size events of one width, and the
  // wrapping measures every word: on Wayland a frame that answers the
  // compositor late can bring back the size before.
  if (size.x != wrapped_width_) {
    wrapped_width_ = size.x;
    // The text's closing line break would only push the links down.
    message_->SetLabel(wxString(message_text_).Trim());
    const int width = size.x - kTextMargin - kRightMargin;
    if (width > 0) message_->Wrap(width);
  }
  for (wxWindow* picture : {cable_, picture_}) picture->Show();
  for (wxWindow* picture : {cable_, picture_}) {
    if (GetSizer()->CalcMin().y <= GetClientSize().y) break;
    picture->Hide();
  }
}

void NoDeviceView::OnSize(wxSizeEvent& event) {
  FitToSize();
  event.Skip();
}

void NoDeviceView::EnableLinks(bool enable) {
  sample_link_->Enable(enable);
  open_folder_link_->Enable(enable);
}

void NoDeviceView::OnSampleLink(wxHyperlinkEvent&) { DeviceFolderOpener::OpenSample(); }

void NoDeviceView::OnOpenFolderLink(wxHyperlinkEvent&) { DeviceFolderOpener::ChooseFolder(this); }

void NoDeviceView::ChangeLanguage() {
  SetupString();
  Refresh(true);
  Update();
}
