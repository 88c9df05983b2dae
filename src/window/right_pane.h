// The right part of the client area: shows one of the no-device view, the
// device information and the device content.
#ifndef TABFERRO_WINDOW_RIGHT_PANE_H
#define TABFERRO_WINDOW_RIGHT_PANE_H

#include "window/base/skin_panel.h"

class DeviceContentView;
class DeviceInfoView;
class NoDeviceView;

class RightPane : public SkinPanel {
 public:
  // The background may be empty.
  RightPane(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
            const wxSize& size);
  // 0 no device, 1 device information, 2 content, 3 to 7 a content sub-view
  // (3 + its number). Any other number hides all.
  void KTShowView(int view);
  bool KTIsShown(int view);

 private:
  NoDeviceView* no_device_view_;
  DeviceInfoView* device_info_view_;
  DeviceContentView* device_content_view_;

  wxDECLARE_CLASS(RightPane);
};

#endif
