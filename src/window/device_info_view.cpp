#include "window/device_info_view.h"

#include <wx/gbsizer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "common/image_util.h"
#include "common/kt_string_helper.h"
#include "common/plist_value.h"
#include "window/base/kt_histogram_ctrl.h"

namespace {

const char* const kDevicePictures[] = {
    "image/client/device-info/ipad.png", "image/client/device-info/iphone.png",
    "image/client/device-info/ipod.png", "image/client/device-info/unknow.png"};
const char* const kUsageKeys[] = {"Audio", "Video", "Photos", "Others", "Available"};
const char* const kUsageNames[] = {"audio", "video", "photo", "others", "available"};

wxFont TextFont(int points, wxFontStyle style, wxFontWeight weight) {
  return wxFont(points, wxFONTFAMILY_ROMAN, style, weight, false);
}

}  // namespace

wxIMPLEMENT_CLASS(DeviceInfoView, wxPanel);

DeviceInfoView::DeviceInfoView(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
                               const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  if (background) {
    background_ = *background;
    SetBackgroundBitmap(background_);
  }
  delete background;

  wxGridBagSizer* outer = new wxGridBagSizer(0, 0);
  wxGridSizer* top = new wxGridSizer(2, 0, 0);
  device_picture_ = new wxStaticBitmap(
      this, wxID_ANY, ImageUtil::GetBitmapResource(kDevicePictures[3], wxBITMAP_TYPE_PNG),
      wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  top->Add(device_picture_, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxRIGHT, 40);
  wxGridBagSizer* parameters = new wxGridBagSizer(0, 0);
  LayoutDeviceParameterPart(parameters);
  top->Add(parameters, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 20);
  outer->Add(top, wxGBPosition(0, 0), wxGBSpan(3, 2), wxEXPAND);

  wxGridBagSizer* usage = new wxGridBagSizer(0, 0);
  LayoutHistogramCapacityPart(usage);
  outer->Add(usage, wxGBPosition(3, 0), wxGBSpan(1, 2), wxEXPAND);
  for (int c = 0; c < 2; ++c) outer->AddGrowableCol(c);
  for (int r = 0; r < 4; ++r) outer->AddGrowableRow(r);
  SetSizer(outer);
  SetupString();
}

void DeviceInfoView::LayoutDeviceParameterPart(wxGridBagSizer* sizer) {
  wxFont plain = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  plain.SetPointSize(12);
  wxFont bold = plain.Bold();
  auto text = [this](const wxFont& font) {
    wxStaticText* label = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, 0, "staticText");
    label->SetFont(font);
    return label;
  };
  name_ = text(plain);
  sizer->Add(name_, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_RIGHT);
  for (int i = 0; i < 4; ++i) {
    captions_[i] = text(bold);
    values_[i] = text(plain);
    sizer->Add(captions_[i], wxGBPosition(i + 1, 0), wxDefaultSpan, wxALIGN_RIGHT);
    sizer->Add(values_[i], wxGBPosition(i + 1, 1), wxDefaultSpan, wxEXPAND);
  }
}

void DeviceInfoView::LayoutHistogramCapacityPart(wxGridBagSizer* sizer) {
  sizer->Add(0, 0, wxGBPosition(0, 0), wxGBSpan(2, 2), wxEXPAND);
  sizer->Add(0, 0, wxGBPosition(0, 14), wxGBSpan(2, 2), wxEXPAND);

  histogram_ = new KTHistogramCtrl(background_.IsOk() ? new wxBitmap(background_) : nullptr, this,
                                   wxID_ANY, wxDefaultPosition, wxSize(-1, 28), 3.25);
  for (const char* kind : kUsageNames) {
    histogram_->KTAppendHistogramPart(
        ImageUtil::GetBitmapResourceP(
            wxString::Format("image/client/device-info/percentage_%s.png", kind),
            wxBITMAP_TYPE_PNG),
        0);
  }
  sizer->Add(histogram_, wxGBPosition(0, 2), wxGBSpan(1, 10), wxEXPAND);

  total_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
  total_->SetFont(TextFont(16, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
  total_->SetForegroundColour(wxColour(254, 118, 118));
  sizer->Add(total_, wxGBPosition(0, 12), wxGBSpan(1, 2), wxALIGN_CENTER | wxSHRINK);

  for (int i = 0; i < 5; ++i) {
    wxBoxSizer* group = new wxBoxSizer(wxHORIZONTAL);
    group->Add(new wxStaticBitmap(
                   this, wxID_ANY,
                   ImageUtil::GetBitmapResource(
                       wxString::Format("image/client/device-info/sample_%s.png", kUsageNames[i]),
                       wxBITMAP_TYPE_PNG)),
               0, wxRIGHT, 5);
    wxBoxSizer* texts = new wxBoxSizer(wxVERTICAL);
    usage_captions_[i] = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                          wxDefaultSize, 0, "staticText");
    usage_captions_[i]->SetFont(TextFont(12, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    usage_values_[i] = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                        wxDefaultSize, 0, "staticText");
    usage_values_[i]->SetFont(TextFont(11, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL));
    texts->Add(usage_captions_[i]);
    texts->Add(usage_values_[i]);
    group->Add(texts);
    sizer->Add(group, wxGBPosition(1, 2 + 2 * i), wxGBSpan(1, 2), wxALIGN_CENTER | wxSHRINK);
  }
  for (int c = 0; c < 16; ++c) {
    if (c != 12 && c != 13) sizer->AddGrowableCol(c);
  }
  sizer->AddGrowableRow(1);
}

void DeviceInfoView::SetupString() {
  const char* const captions[] = {wxTRANSLATE("Type: "), wxTRANSLATE("Capacity: "),
                                  wxTRANSLATE("Version: "), wxTRANSLATE("Serial number: ")};
  const char* const usage[] = {wxTRANSLATE("Audio"), wxTRANSLATE("Video"), wxTRANSLATE("Photo"),
                               wxTRANSLATE("Others"), wxTRANSLATE("Available")};
  for (int i = 0; i < 4; ++i) captions_[i]->SetLabel(wxGetTranslation(captions[i]));
  for (int i = 0; i < 5; ++i) usage_captions_[i]->SetLabel(wxGetTranslation(usage[i]));
  Layout();
}

void DeviceInfoView::ChangeLanguage() {
  SetupString();
  Refresh(true);
  Update();
}

int DeviceInfoView::GetDeviceType(plist_t info) {
  const wxString type = PlistValue::String(info, "Type");
  if (type.Contains("iPad")) return 0;
  if (type.Contains("iPhone")) return 1;
  if (type.Contains("iPod")) return 2;
  return 3;
}

void DeviceInfoView::UpdateDeviceInfo(plist_t info) {
  if (!info) return;
  device_picture_->SetBitmap(
      ImageUtil::GetBitmapResource(kDevicePictures[GetDeviceType(info)], wxBITMAP_TYPE_PNG));
  name_->SetLabel(PlistValue::String(info, "DeviceName"));
  values_[0]->SetLabel(PlistValue::String(info, "Type"));
  const uint64_t capacity = PlistValue::UInt(info, "Catacity");
  values_[1]->SetLabel(KTStringHelper::GetCapacityFromBytes(capacity));
  total_->SetLabel(KTStringHelper::GetCapacityFromBytes(capacity));
  values_[2]->SetLabel(PlistValue::String(info, "Version"));
  values_[3]->SetLabel(PlistValue::String(info, "SerialNumber"));
  for (size_t i = 0; i < 5; ++i) {
    const uint64_t bytes = PlistValue::UInt(info, kUsageKeys[i]);
    usage_values_[i]->SetLabel(KTStringHelper::GetCapacityFromBytes(bytes));
    if (i < histogram_->part_count()) {
      histogram_->KTSetHistogramPartRatio(
          i, static_cast<double>(bytes) / static_cast<double>(capacity));
    }
  }
  Layout();
}
