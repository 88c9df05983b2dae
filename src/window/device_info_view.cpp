#include "window/device_info_view.h"

#include <korv_device/plist_keys.h>
#include <wx/dcclient.h>
#include <wx/regex.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>

#include <algorithm>

#include "base/kt_string_helper.h"
#include "base/plist_value.h"
#include "media/product_type_names.h"
#include "skin/image_util.h"
#include "window/base/kt_histogram_ctrl.h"

namespace {

const char* const kDevicePictures[] = {
    "image/client/device-info/ipad.png", "image/client/device-info/iphone.png",
    "image/client/device-info/ipod.png", "image/client/device-info/unknow.png"};
const char* const kUsageKeys[] = {korv::key::kAudio, korv::key::kVideo, korv::key::kPhotos,
                                  korv::key::kOthers, korv::key::kAvailable};
const char* const kUsageNames[] = {"audio", "video", "photo", "others", "available"};

// Space kept free at the view's left and right edges, and between the
// picture and the texts.
constexpr int kMargin = 20;
constexpr int kPictureGap = 40;

wxFont TextFont(int points, wxFontStyle style, wxFontWeight weight) {
  return wxFont(points, wxFONTFAMILY_ROMAN, style, weight, false);
}

}  // namespace

wxIMPLEMENT_CLASS(DeviceInfoView, wxPanel);

wxBEGIN_EVENT_TABLE(DeviceInfoView, wxPanel)
  EVT_SIZE(DeviceInfoView::OnSize)
wxEND_EVENT_TABLE()

DeviceInfoView::DeviceInfoView(const wxBitmapBundle& background, wxWindow* parent, int id,
                               const wxPoint& pos, const wxSize& size) {
  Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  background_ = background;
  SetBackgroundBitmap(background_);

  // The picture beside the texts, the pair centred; the bar and its legend
  // below, across the view.
  wxBoxSizer* top = new wxBoxSizer(wxHORIZONTAL);
  device_picture_ =
      new wxStaticBitmap(this, wxID_ANY, ImageUtil::GetBitmapBundle(kDevicePictures[3]),
                         wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
  top->AddStretchSpacer(1);
  top->Add(device_picture_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kPictureGap);
  top->Add(LayoutDeviceParameterPart(), 0, wxALIGN_CENTER_VERTICAL);
  top->AddStretchSpacer(1);

  wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
  outer->AddStretchSpacer(1);
  outer->Add(top, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
  outer->AddStretchSpacer(1);
  outer->Add(LayoutHistogramCapacityPart(), 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin);
  outer->AddStretchSpacer(1);
  SetSizer(outer);
  SetupString();
}

wxSizer* DeviceInfoView::LayoutDeviceParameterPart() {
  wxFont plain = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  plain.SetPointSize(12);
  const wxFont bold = plain.Bold();
  auto text = [this](const wxFont& font) {
    wxStaticText* label = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                           wxDefaultSize, 0, "staticText");
    label->SetFont(font);
    return label;
  };
  wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
  name_ = text(plain.Larger().Bold());
  column->Add(name_, 0, wxBOTTOM, 8);
  wxFlexGridSizer* rows = new wxFlexGridSizer(2, 4, 0);
  for (int i = 0; i < 4; ++i) {
    captions_[i] = text(bold);
    values_[i] = text(plain);
    rows->Add(captions_[i], 0, wxALIGN_RIGHT);
    rows->Add(values_[i]);
  }
  column->Add(rows);
  return column;
}

wxSizer* DeviceInfoView::LayoutHistogramCapacityPart() {
  histogram_ =
      new KTHistogramCtrl(background_, this, wxID_ANY, wxDefaultPosition, wxSize(-1, 28), 3.25);
  for (const char* kind : kUsageNames) {
    histogram_->KTAppendHistogramPart(ImageUtil::GetBitmapBundle(wxString::Format(
                                          "image/client/device-info/percentage_%s.png", kind)),
                                      0);
  }
  total_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                            "staticText");
  total_->SetFont(TextFont(16, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
  total_->SetForegroundColour(wxColour(254, 118, 118));
  wxBoxSizer* bar = new wxBoxSizer(wxHORIZONTAL);
  bar->Add(histogram_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 12);
  bar->Add(total_, 0, wxALIGN_CENTER_VERTICAL);

  // The legend wraps to a second row rather than run past the edge.
  wxWrapSizer* legend = new wxWrapSizer(wxHORIZONTAL);
  for (int i = 0; i < 5; ++i) {
    wxBoxSizer* group = new wxBoxSizer(wxHORIZONTAL);
    group->Add(new wxStaticBitmap(this, wxID_ANY,
                                  ImageUtil::GetBitmapBundle(wxString::Format(
                                      "image/client/device-info/sample_%s.png", kUsageNames[i]))),
               0, wxRIGHT | wxTOP, 5);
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
    legend->Add(group, 0, wxRIGHT | wxBOTTOM, 16);
  }
  wxBoxSizer* part = new wxBoxSizer(wxVERTICAL);
  part->Add(bar, 0, wxEXPAND | wxBOTTOM, 10);
  part->Add(legend, 0, wxALIGN_CENTER_HORIZONTAL);
  return part;
}

void DeviceInfoView::SetupString() {
  const char* const captions[] = {wxTRANSLATE("Type: "), wxTRANSLATE("Capacity: "),
                                  wxTRANSLATE("Version: "), wxTRANSLATE("Serial number: ")};
  const char* const usage[] = {wxTRANSLATE("Audio"), wxTRANSLATE("Video"), wxTRANSLATE("Photo"),
                               wxTRANSLATE("Others"), wxTRANSLATE("Available")};
  for (int i = 0; i < 4; ++i) captions_[i]->SetLabelText(wxGetTranslation(captions[i]));
  for (int i = 0; i < 5; ++i) usage_captions_[i]->SetLabelText(wxGetTranslation(usage[i]));
  KTFitTexts();
}

void DeviceInfoView::ChangeLanguage() {
  SetupString();
  Refresh(true);
  Update();
}

int DeviceInfoView::GetDeviceType(plist_t info) {
  const wxString type = PlistValue::String(info, korv::key::kDeviceType);
  if (type.Contains("iPad")) return 0;
  if (type.Contains("iPhone")) return 1;
  if (type.Contains("iPod")) return 2;
  return 3;
}

wxString DeviceInfoView::ShownVersion(const wxString& version) {
  static const wxRegEx build_and_version("^0[xX][0-9A-Fa-f]+ *\\((.+)\\)$");
  if (build_and_version.Matches(version)) return build_and_version.GetMatch(version, 1);
  return version;
}

void DeviceInfoView::UpdateDeviceInfo(plist_t info) {
  if (!info) return;
  device_picture_->SetBitmap(ImageUtil::GetBitmapBundle(kDevicePictures[GetDeviceType(info)]));
  name_text_ = PlistValue::String(info, korv::key::kDeviceName);
  value_texts_[0] =
      ProductTypeNames::Installed().ModelName(PlistValue::String(info, korv::key::kDeviceType));
  const uint64_t capacity = PlistValue::UInt(info, korv::key::kCapacity);
  value_texts_[1] = KTStringHelper::GetCapacityFromBytes(capacity);
  total_->SetLabelText(value_texts_[1]);
  value_texts_[2] = ShownVersion(PlistValue::String(info, korv::key::kVersion));
  value_texts_[3] = PlistValue::String(info, korv::key::kSerialNumber);
  for (size_t i = 0; i < 5; ++i) {
    const uint64_t bytes = PlistValue::UInt(info, kUsageKeys[i]);
    usage_values_[i]->SetLabelText(KTStringHelper::GetCapacityFromBytes(bytes));
    if (i < histogram_->part_count()) {
      histogram_->KTSetHistogramPartRatio(
          i, static_cast<double>(bytes) / static_cast<double>(capacity));
    }
  }
  KTFitTexts();
}

void DeviceInfoView::SetFitted(wxStaticText* text, const wxString& value, int width) {
  wxClientDC dc(text);
  dc.SetFont(text->GetFont());
  wxString shown = value;
  if (dc.GetTextExtent(value).x > width) {
    // The longest start of the text that fits with the ellipsis after it.
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    size_t low = 0;
    size_t high = value.length();
    while (low < high) {
      const size_t middle = (low + high + 1) / 2;
      if (dc.GetTextExtent(value.Left(middle) + ellipsis).x <= width) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    shown = value.Left(low).Trim() + ellipsis;
  }
  text->SetLabelText(shown);
  if (shown == value) {
    text->UnsetToolTip();
  } else {
    text->SetToolTip(value);
  }
}

// The texts beside the picture get what the picture and the margins leave;
// the values what their captions leave of that.
void DeviceInfoView::KTFitTexts() {
  const int room = GetClientSize().x - 2 * kMargin - device_picture_->GetBestSize().x - kPictureGap;
  int caption_width = 0;
  for (wxStaticText* caption : captions_) {
    caption_width = std::max(caption_width, caption->GetBestSize().x);
  }
  SetFitted(name_, name_text_, room);
  for (int i = 0; i < 4; ++i) SetFitted(values_[i], value_texts_[i], room - caption_width);
  Layout();
}

void DeviceInfoView::OnSize(wxSizeEvent& event) {
  KTFitTexts();
  event.Skip();
}

std::vector<wxStaticText*> DeviceInfoView::Texts() const {
  std::vector<wxStaticText*> texts{name_};
  for (int i = 0; i < 4; ++i) {
    texts.push_back(captions_[i]);
    texts.push_back(values_[i]);
  }
  texts.push_back(total_);
  for (int i = 0; i < 5; ++i) {
    texts.push_back(usage_captions_[i]);
    texts.push_back(usage_values_[i]);
  }
  return texts;
}
