// The chosen device's picture, name, type, capacity, version and serial
// number, with a bar and a legend of how its storage is used.
#ifndef TABFERRO_WINDOW_DEVICE_INFO_VIEW_H
#define TABFERRO_WINDOW_DEVICE_INFO_VIEW_H

#include <plist/plist.h>

#include "window/base/skin_panel.h"

class wxGridBagSizer;
class wxStaticBitmap;
class wxStaticText;
class KTHistogramCtrl;

class DeviceInfoView : public SkinPanel {
 public:
  // Takes the background bitmap (may be null).
  DeviceInfoView(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
                 const wxSize& size);

  // 0 iPad, 1 iPhone, 2 iPod, 3 any other device, from the "Type" text.
  static int GetDeviceType(plist_t info);
  void UpdateDeviceInfo(plist_t info);
  void SetupString();
  void ChangeLanguage();

 private:
  void LayoutDeviceParameterPart(wxGridBagSizer* sizer);
  void LayoutHistogramCapacityPart(wxGridBagSizer* sizer);

  wxBitmap background_;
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

  wxDECLARE_CLASS(DeviceInfoView);
};

#endif
