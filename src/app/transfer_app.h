// The application object; it also keeps the registry of the long-lived
// windows, through which every window and worker reaches the others.
#ifndef TABFERRO_APP_TRANSFER_APP_H
#define TABFERRO_APP_TRANSFER_APP_H

#include <wx/app.h>

class wxButton;
class wxChoice;
class wxDataViewCtrl;
class wxDataViewListCtrl;
class wxMenu;
class wxPanel;
class wxProgressDialog;
class wxSplitterWindow;
class wxTreeCtrl;
class DeviceContentView;
class DeviceInfoView;
class KTTitleBar;
class LeftPane;
class NoDeviceView;
class PictureIconView;
class RightPane;
class StatusBar;
class ToolBar;
class TransferFrame;

class TransferApp : public wxApp {
 public:
  bool Initialize(int& argc, wxChar** argv) override;
  bool OnInit() override;

  // Borrowed pointers, filled while the main frame is built and never
  // emptied (progress_dialog_ only while an export runs).
  TransferFrame* frame_ = nullptr;
  ToolBar* tool_bar_ = nullptr;
  KTTitleBar* title_bar_ = nullptr;
  LeftPane* left_pane_ = nullptr;
  wxChoice* device_chooser_ = nullptr;
  wxButton* refresh_button_ = nullptr;
  wxTreeCtrl* navigation_tree_ = nullptr;
  RightPane* right_pane_ = nullptr;
  NoDeviceView* no_device_view_ = nullptr;
  DeviceInfoView* device_info_view_ = nullptr;
  DeviceContentView* device_content_view_ = nullptr;
  wxSplitterWindow* public_view_ = nullptr;
  wxPanel* filter_panel_ = nullptr;
  wxDataViewListCtrl* genre_list_ = nullptr;
  wxDataViewListCtrl* artist_list_ = nullptr;
  wxDataViewListCtrl* album_list_ = nullptr;
  wxDataViewCtrl* public_list_ = nullptr;
  wxDataViewCtrl* camera_roll_list_view_ = nullptr;
  PictureIconView* camera_roll_icon_view_ = nullptr;
  wxDataViewCtrl* photo_list_view_ = nullptr;
  PictureIconView* photo_icon_view_ = nullptr;
  StatusBar* status_bar_ = nullptr;
  wxProgressDialog* progress_dialog_ = nullptr;
  wxMenu* edit_menu_ = nullptr;
};

wxDECLARE_APP(TransferApp);

#endif
