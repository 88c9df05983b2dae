// The page of the right pane that shows device content, one of five
// sub-views at a time: the shared list below its three filter lists (music,
// books, playlists and the like), and for the camera roll and the photos an
// icon view and a list each. It also keeps the check-box conventions of
// every content list.
#ifndef TABFERRO_WINDOW_DEVICE_CONTENT_VIEW_H
#define TABFERRO_WINDOW_DEVICE_CONTENT_VIEW_H

#include <wx/dataview.h>
#include <wx/listctrl.h>

#include <functional>

#include "window/base/skin_panel.h"
#include "window/command_id.h"
#include "window/public_list_view_copy.h"

class PictureIconView;
class wxSplitterWindow;

class DeviceContentView : public SkinPanel {
 public:
  // The background may be empty.
  DeviceContentView(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
                    const wxSize& size);

  // 0 shared view, 1 camera-roll icons, 2 camera-roll list, 3 photo icons,
  // 4 photo list; any other number hides them all.
  void KTShowView(int sub_view);
  bool KTIsShown(int sub_view);
  // Sets every row's check box of a column, reporting each change.
  void KTCheckAll(wxDataViewCtrl* list, int column, bool check);
  void KTInverseChecked(wxDataViewCtrl* list, int column);
  // Whether the mouse pointer is now over the item's check box.
  bool KTHitTest(wxDataViewCtrl* list, const wxDataViewItem& item, wxDataViewColumn* column);
  // Shows or hides the filter lists above the shared list.
  void KTShowFilterPanel(bool show);

  void SetupString();
  void ChangeLanguage();
  void BindFilterSelectionChangedEvent();
  void UnBindFilterSelectionChangedEvent();
  // Appends the saved rows whose genre (301), artist (302) or album (303)
  // equals value, ignoring case.
  void FillPublicListViewAfterFilter(wxDataViewCtrl* list, const PublicListViewCopy& copy,
                                     wxString value, int filter_id);
  // Replaces the list's rows by the saved rows that match, in the copy's
  // order (or the order a header click chose), in one rebuild.
  static void FillPublicListFromCopy(
      wxDataViewCtrl* list, const PublicListViewCopy& copy,
      const std::function<bool(const PublicListViewCopyItem&)>& keep);

  // The header toggles: one for the shared list, one shared by both
  // picture lists. They keep their values for the whole run.
  static bool public_header_toggle_;
  static bool picture_header_toggle_;

 private:
  void CreatePublicView();
  PictureIconView* CreateIconView(int id);
  wxDataViewCtrl* CreatePictureList(int id);

  void OnPublicColumnHeaderClicked(wxDataViewEvent& event);
  void OnPublicValueChanged(wxDataViewEvent& event);
  void OnPublicItemContextMenu(wxDataViewEvent& event);
  void OnPublicSelectionChanged(wxDataViewEvent& event);
  void OnFilterSelectionChanged(wxDataViewEvent& event);
  void OnPictureColumnHeaderClicked(wxDataViewEvent& event);
  void OnPictureSelectionChanged(wxDataViewEvent& event);
  void OnPictureValueChanged(wxDataViewEvent& event);
  void OnPictureItemContextMenu(wxDataViewEvent& event);
  void OnPictureIconItemSelected(wxListEvent& event);
  void OnPictureIconItemDeselected(wxListEvent& event);
  void OnPictureIconItemRightClick(wxListEvent& event);
  // A double-click, Enter or Space on a tile: the picture's preview.
  void OnPictureIconItemActivated(wxListEvent& event);

  void ShowSortOrder();
  void TickSelection(wxDataViewCtrl* list);
  void ChangeChecks(wxDataViewCtrl* list, size_t count,
                    const std::function<void(unsigned)>& change);
  void UpdateStatusHint(wxDataViewCtrl* list);

  wxWindow* sub_views_[kContentSubViewCount] = {};
  wxSplitterWindow* public_view_ = nullptr;
  wxPanel* filter_panel_ = nullptr;
  wxDataViewCtrl* public_list_ = nullptr;
  bool changing_checks_ = false;  // many rows change at once

  wxDECLARE_CLASS(DeviceContentView);
  wxDECLARE_EVENT_TABLE();
};

#endif
