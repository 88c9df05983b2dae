// The ids of the main window's controls and commands, and the numbers of
// the right pane's views, named once for every window that uses them.
#ifndef TABFERRO_WINDOW_COMMAND_ID_H
#define TABFERRO_WINDOW_COMMAND_ID_H

enum CommandId {
  kExportButtonId = 102,
  kListViewButtonId = 103,
  kFilterViewButtonId = 104,
  kSearchCtrlId = 105,
  kFileMenuId = 235,
  kQuitId = 5006,
  kAboutId = 5014,
  kFirstExportAllId = 5100,
  kLastExportAllId = 5112,
  kFirstOpenFolderId = 5114,
  kLastOpenFolderId = 5124,
  kEditMenuId = 5125,
  kExportCheckedId = 5126,
  kCheckAllId = 5127,
  kInverseCheckedId = 5128,
  kClearCheckedId = 5129,
  kAdvancedMenuId = 5130,
  kOptionId = 5131,
  kHelpMenuId = 5132,
  kHelpId = 5133,
  kSupportCenterId = 5136,
  kCheckForUpdateId = 5137,
  kOpenDeviceFolderId = 5138,
  kTrySampleDeviceId = 5139,
};

enum ContentControlId {
  kGenreListId = 301,
  kArtistListId = 302,
  kAlbumListId = 303,
  kPublicListId = 304,
  kCameraRollIconViewId = 305,
  kCameraRollListViewId = 306,
  kPhotoIconViewId = 307,
  kPhotoListViewId = 308,
};

// The content page's sub-views (DeviceContentView::KTShowView).
enum ContentSubView {
  kPublicSubView = 0,
  kCameraRollIconSubView = 1,
  kCameraRollListSubView = 2,
  kPhotoIconSubView = 3,
  kPhotoListSubView = 4,
  kContentSubViewCount = 5,
};

// The right pane's views (RightPane::KTShowView): a content sub-view is
// kFirstContentSubView plus its number.
enum RightPaneView {
  kNoDeviceView = 0,
  kDeviceInfoView = 1,
  kContentView = 2,
  kFirstContentSubView = 3,
  kPublicView = kFirstContentSubView + kPublicSubView,
  kCameraRollIconView = kFirstContentSubView + kCameraRollIconSubView,
  kCameraRollListView = kFirstContentSubView + kCameraRollListSubView,
  kPhotoIconView = kFirstContentSubView + kPhotoIconSubView,
  kPhotoListView = kFirstContentSubView + kPhotoListSubView,
};

#endif
