// The left part of the client area: the device chooser with its Refresh
// button, and the navigation tree of the chosen device's categories.
#ifndef TABFERRO_WINDOW_LEFT_PANE_H
#define TABFERRO_WINDOW_LEFT_PANE_H

#include <plist/plist.h>
#include <wx/treectrl.h>

#include "app/public_list_view_copy.h"
#include "device/catalog_type.h"
#include "window/base/skin_panel.h"

class wxButton;
class wxComboBox;
class wxDataViewCtrl;
class wxDataViewListCtrl;
class wxListView;
class wxMenu;
class wxThreadEvent;

class LeftPane : public SkinPanel {
 public:
  LeftPane(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size);

  void SetupString();
  void ChangeLanguage();
  void SetupTreeItem();
  void ResetTreeItemId();

  // Starts a detection on its worker thread.
  void KTDetectDevice();

  // Category fills: append the rows of a category node's list to a list.
  void FillWithCategoryList(wxDataViewCtrl* list, CatalogType type, plist_t node);
  void FillWithPictureListRows(wxDataViewCtrl* list, CatalogType type, plist_t node);
  // Placeholder icons, one per picture, that thumbnails later replace.
  void FillWithPictureList(wxListView* view, plist_t list);

  void SaveToPublicListViewCopy(wxDataViewCtrl* list, PublicListViewCopy& copy);
  void FillFilterListView(wxDataViewListCtrl* filter, wxDataViewCtrl* list, int column);

  // A new pop-up menu exporting a node; the caller deletes it.
  wxMenu* CreateNavigationPopupMenu(int type, plist_t node);

 private:
  void OnRefreshButtonClicked(wxCommandEvent& event);
  void OnDetectDeviceCompleted(wxThreadEvent& event);
  void OnSelectionComboBoxSelected(wxCommandEvent& event);
  void OnNavigationTreeCtrlChanged(wxTreeEvent& event);
  void OnNavigationTreeCtrlRightClick(wxTreeEvent& event);

  void ShowCategory(CatalogType type, plist_t node);
  void FillPictureViews(wxDataViewCtrl* list, wxListView* icons, CatalogType type, plist_t node);
  // Controls that could start another detection or act on a device.
  void EnableControls(bool enable);

  wxButton* refresh_button_;
  wxComboBox* device_chooser_;
  wxTreeCtrl* navigation_tree_;
  // The eleven category nodes, by the category's position in the table.
  wxTreeItemId category_items_[11];

  wxDECLARE_CLASS(LeftPane);
  wxDECLARE_EVENT_TABLE();
};

#endif
