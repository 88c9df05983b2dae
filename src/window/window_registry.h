// The registry of the long-lived windows, through which every window and
// worker reaches the others. The application object is the one registry of
// the program; the windows see it as this, without the application.
#ifndef TABFERRO_WINDOW_WINDOW_REGISTRY_H
#define TABFERRO_WINDOW_WINDOW_REGISTRY_H

#include "window/public_list_view_copy.h"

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

class WindowRegistry {
 public:
  WindowRegistry();
  ~WindowRegistry();
  WindowRegistry(const WindowRegistry&) = delete;
  WindowRegistry& operator=(const WindowRegistry&) = delete;

  // The program's registry; only while it exists.
  static WindowRegistry& Get();

  // Whether the right pane shows the content view (a list or icons).
  bool ContentViewShown() const;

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

  // The saved rows of the shared content list, which filter and search
  // rebuild it from.
  PublicListViewCopy public_list_view_copy_;

 private:
  static WindowRegistry* the_registry_;
};

#endif
