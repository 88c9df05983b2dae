// The strip below the title: the menus, the Export button and the list and
// filter view buttons. It owns the menu commands and the window side of an
// export.
#ifndef TABFERRO_WINDOW_TOOL_BAR_H
#define TABFERRO_WINDOW_TOOL_BAR_H

#include <wx/dataview.h>
#include <wx/listctrl.h>

#include "export/export_catalog_info.h"
#include "window/base/skin_panel.h"

class wxButton;
class wxProgressDialog;
class PwWordButton;
class wxMenu;
class wxThreadEvent;
class PictureIconView;

class ToolBar : public SkinPanel {
 public:
  ToolBar() {}
  // Takes the background bitmap (may be null).
  bool Create(wxBitmap* background, wxWindow* parent, int id, const wxPoint& pos,
              const wxSize& size);

  void CreateMenuBar();
  void CreateKtMenu();
  void SetupString();
  void ChangeLanguage();
  void KTEnableAllButton();
  void KTDisableAllButton();
  void KTEnableAllMenuItem(bool enable);

  // Status hints: how many items are ticked (or selected icons) and their size.
  void KTSetStatusHintWhenPublicCheck(wxDataViewCtrl* list);
  void KTSetStatusHintWhenPictureCheck(wxDataViewCtrl* list);
  void KTSetStatusHintWhenPictureCheck(PictureIconView* view);
  void GetPublicCheckedItemCountAndSize(wxDataViewCtrl* list, int& count, unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                         unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(PictureIconView* view, int& count,
                                         unsigned long long& size);

  // Items from the lists on screen.
  void GetExportListFromPublicCheckedItem(ExportItemList& items, wxDataViewCtrl* list);
  void GetExportListFromPublicItem(ExportItemList& items, wxDataViewCtrl* list);
  void GetExportListFromPictureCheckedItem(ExportItemList& items, wxDataViewCtrl* list);
  void GetExportListFromPictureItem(ExportItemList& items, wxDataViewCtrl* list);
  void GetExportListFromPictureSelectedItem(ExportItemList& items, PictureIconView* view);
  void GetExportListFromPictureItem(ExportItemList& items, PictureIconView* view);

  // Asks for the folder when the options say so, opens the progress dialog
  // and starts the export worker; takes the request.
  void KTExportDeviceFileByCatalog(ExportCatalogInfo* request);

  void OnExportButtonClicked(wxCommandEvent& event);
  void OnMenuExportChecked(wxCommandEvent& event);
  void OnMenuExportCatalog(wxCommandEvent& event);
  void OnMenuCheckAll(wxCommandEvent& event);
  void OnMenuInverseChecked(wxCommandEvent& event);
  void OnMenuClearChecked(wxCommandEvent& event);

 private:
  // What the content view shows: a request of the shown sub-view's items
  // (ticked rows, or selected icons); all of them when every is true. Null
  // when the content view is not shown.
  ExportCatalogInfo* RequestFromShownView(bool every);
  void AddListRows(ExportItemList& items, wxDataViewCtrl* list, bool ticked_only);
  void ApplyCheckCommand(int command);

  void OnMenuButtonClicked(wxCommandEvent& event);
  void OnMenuOpenDefaultFolder(wxCommandEvent& event);
  void OnMenuQuit(wxCommandEvent& event);
  void OnListViewButtonClicked(wxCommandEvent& event);
  void OnFilterViewButtonClicked(wxCommandEvent& event);
  void OnUpdateCurrentExportFile(wxThreadEvent& event);
  void OnUpdateProgressStep(wxThreadEvent& event);
  void OnExportComplete(wxThreadEvent& event);
  void OnProgressDialogClose(wxCloseEvent& event);
  bool UpdateProgressDialog(wxProgressDialog* dialog, int value);

  SkinPanel* menu_bar = nullptr;
  wxMenu* file_menu = nullptr;
  wxMenu* edit_menu = nullptr;
  PwWordButton* export_button = nullptr;
  wxButton* list_view_button = nullptr;
  wxButton* filter_view_button = nullptr;
  wxString progress_text_;         // the line of the item being exported
  wxLongLong last_dialog_update_;  // when the progress dialog was redrawn

  wxDECLARE_DYNAMIC_CLASS(ToolBar);
  wxDECLARE_EVENT_TABLE();
};

#endif
