// The left part of the client area: the device chooser with its Refresh
// button, and the navigation tree of the chosen device's categories.
#ifndef TABFERRO_WINDOW_LEFT_PANE_H
#define TABFERRO_WINDOW_LEFT_PANE_H

#include <plist/plist.h>
#include <wx/treectrl.h>

#include "media/catalog_type.h"
#include "media/current_device_list.h"
#include "media/picture_dates.h"
#include "window/base/skin_panel.h"
#include "window/picture_thumbnails.h"
#include "window/public_list_view_copy.h"

class wxButton;
class wxChoice;
class wxDataViewCtrl;
class wxDataViewListCtrl;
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

  // Category fills: append the rows of a category node's list to a list.
  void FillWithCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node);
  void FillWithPictureListRows(wxDataViewCtrl* list, CatalogType type, plist_t node,
                               const PictureDates* dates = nullptr);
  // Whether every item's thumbnail was tried (also for an empty view).
  bool IsAllPictureShow(PictureIconView* view);

  void SaveToPublicListViewCopy(wxDataViewCtrl* list, PublicListViewCopy& copy);
  // Fills a filter list with "(All)" and a tag column's distinct values.
  void FillFilterListView(wxDataViewListCtrl* filter, const std::vector<wxString>& values);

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
  void ShowCategory(CatalogType type, plist_t node);
  // A category's icon (a book catalog's or a playlist's is its category's).
  wxBitmap CategoryIcon(CatalogType type) const;
  void FillPictureViews(wxDataViewCtrl* list, PictureIconView* icons, CatalogType type,
                        plist_t node, const wxString& device_id,
                        const std::shared_ptr<PictureDates>& dates);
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
  PictureThumbnails thumbnails_{this};

  wxDECLARE_CLASS(LeftPane);
  wxDECLARE_EVENT_TABLE();
};

#endif
