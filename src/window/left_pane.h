// The left part of the client area: the device chooser with its Refresh
// button, and the navigation tree of the chosen device's categories. It
// runs detection and keeps the tree; what a choice shows on the right
// (the content lists, the picture views and their thumbnails) is filled
// by its ContentFiller.
#ifndef TABFERRO_WINDOW_LEFT_PANE_H
#define TABFERRO_WINDOW_LEFT_PANE_H

#include <plist/plist.h>
#include <wx/treectrl.h>

#include "media/catalog_type.h"
#include "media/current_device_list.h"
#include "window/base/skin_panel.h"
#include "window/content_filler.h"

class wxButton;
class wxChoice;
class wxDataViewCtrl;
class wxMenu;
class wxThreadEvent;
class PictureIconView;

class LeftPane : public SkinPanel {
 public:
  LeftPane(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
           const wxSize& size);

  void SetupString();
  void ChangeLanguage();
  void SetupTreeItem();
  void ResetTreeItemId();

  // The devices the last detection found, and the one chosen in the device
  // chooser (null before any).
  const CurrentDeviceList& Devices() const { return devices_; }
  const DeviceContext* ChosenDevice() const { return devices_.Selected(); }

  // Starts a detection on its worker thread.
  void KTDetectDevice();
  // The window while a detection runs: controls off, tree and chooser
  // empty, "Detecting ..." below; its completion (thread event 204) undoes it.
  void ShowDetecting();
  // The same, choosing the device of that folder once it is found.
  void DetectAndChoose(const wxString& folder);

  // Appends the rows of a category node's list to a list (the content
  // filler's fill, with the tree's icon of the category).
  void FillWithCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node);
  // Whether every item's thumbnail was tried (also for an empty view).
  bool IsAllPictureShow(PictureIconView* view);

  // A new pop-up menu exporting a node; the caller deletes it.
  wxMenu* CreateNavigationPopupMenu(int type, plist_t node);

 private:
  void OnRefreshButtonClicked(wxCommandEvent& event);
  void OnDetectDeviceCompleted(wxThreadEvent& event);
  void OnSelectionComboBoxSelected(wxCommandEvent& event);
  void OnNavigationTreeCtrlChanged(wxTreeEvent& event);
  void OnNavigationTreeCtrlRightClick(wxTreeEvent& event);
  // A label cut at the pane's edge (a long device or playlist name in the
  // narrow pane) is shown whole as the node's tooltip.
  void OnNavigationTreeCtrlGetToolTip(wxTreeEvent& event);
  // The thumbnail workers' hand-offs: which picture next, and its result.
  void OnGetLoadCameraRollPictureInfo(wxThreadEvent& event);
  void OnUpdateCameraRollIconView(wxThreadEvent& event);
  void OnGetLoadPhotoPictureInfo(wxThreadEvent& event);
  void OnUpdatePhotoIconView(wxThreadEvent& event);
  // Dates of pictures read after the lists: shown in the picture lists.
  void OnPictureDatesArrived(wxThreadEvent& event);
  // A category's icon (a book catalog's or a playlist's is its category's).
  wxBitmap CategoryIcon(CatalogType type) const;
  // Controls that could start another detection or act on a device.
  void EnableControls(bool enable);
  // The chooser's entry to choose after a detection: the folder asked for,
  // else the first device that is not the sample, else the first.
  int EntryToChoose() const;

  wxButton* refresh_button_;
  wxChoice* device_chooser_;
  wxTreeCtrl* navigation_tree_;
  // The tree's icons: the device kinds, then the categories in table order.
  wxTreeCtrl::Images tree_icons_;
  // The eleven category nodes, by the category's position in the table.
  wxTreeItemId category_items_[11];
  wxString device_to_choose_;
  // Read and changed on the window thread only: detection hands over a
  // new list when it ends.
  CurrentDeviceList devices_;
  ContentFiller content_{this, [this](CatalogType type) { return CategoryIcon(type); }};

  wxDECLARE_CLASS(LeftPane);
  wxDECLARE_EVENT_TABLE();
};

#endif
