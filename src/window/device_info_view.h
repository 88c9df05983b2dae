// The chosen device's picture, name, type, capacity, version and serial
// number, with a bar and a legend of how its storage is used.
//
// Every text shows whole or, where the view is too narrow for it, cut at
// its end with "…" (the whole text is then its tooltip): the texts are
// fitted again on every size change.
#ifndef TABFERRO_WINDOW_DEVICE_INFO_VIEW_H
#define TABFERRO_WINDOW_DEVICE_INFO_VIEW_H

#include <plist/plist.h>

#include <vector>

#include "window/base/skin_panel.h"

class wxSizer;
class wxStaticBitmap;
class wxStaticText;
class KTHistogramCtrl;

class DeviceInfoView : public SkinPanel {
 public:
  // The background may be empty.
  DeviceInfoView(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
                 const wxSize& size);
  // It only tells: Tab passes it by.
  bool AcceptsFocusFromKeyboard() const override { return false; }

  // 0 iPad, 1 iPhone, 2 iPod, 3 any other device, from the "Type" text.
  static int GetDeviceType(plist_t info);
  // The software version as its user knows it: an iPod's SysInfo gives
  // "0x01128000 (1.3)", which shows as "1.3"; other texts stay as they are.
  static wxString ShownVersion(const wxString& version);
  void UpdateDeviceInfo(plist_t info);
  void SetupString();
  void ChangeLanguage();

  // The texts of the view as they are shown, in reading order, for tests.
  std::vector<wxStaticText*> Texts() const;

 private:
  wxSizer* LayoutDeviceParameterPart();
  wxSizer* LayoutHistogramCapacityPart();
  void OnSize(wxSizeEvent& event);
  // Shows value in text, cut with "…" to width when it is wider.
  static void SetFitted(wxStaticText* text, const wxString& value, int width);
  void KTFitTexts();

  wxBitmapBundle background_;
  wxStaticBitmap* device_picture_ = nullptr;
  wxStaticText* name_ = nullptr;
  // Type, capacity, version, serial number.
  wxStaticText* captions_[4] = {};
  wxStaticText* values_[4] = {};
  // Audio, video, photo, others, available.
  wxStaticText* usage_captions_[5] = {};
  wxStaticText* usage_values_[5] = {};
  wxStaticText* total_ = nullptr;
  KTHistogramCtrl* histogram_ = nullptr;
  // The whole texts of the name and the four values.
  wxString name_text_;
  wxString value_texts_[4];

  wxDECLARE_CLASS(DeviceInfoView);
  wxDECLARE_EVENT_TABLE();
};

#endif
