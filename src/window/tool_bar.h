// The strip below the title: the skinned menu bar, the Export button, the
// list and filter view buttons and the search field. Its handlers are the
// menu and button commands; the work behind them is done by collaborators
// (ExportController runs an export, ShownExportRequest gathers the items
// shown, TickCommands ticks and unticks, LanguageMenu switches the
// language, UpdateCheck looks for a newer version, ContentSearch narrows
// the shared list).
#ifndef TABFERRO_WINDOW_TOOL_BAR_H
#define TABFERRO_WINDOW_TOOL_BAR_H

#include <wx/dataview.h>
#include <wx/listctrl.h>

#include "window/base/skin_panel.h"
#include "window/content_search.h"
#include "window/export_controller.h"

class wxButton;
class KTButton;
class wxSearchCtrl;
class KTMenuBar;
class PwWordButton;
class wxMenu;
class wxThreadEvent;
class PublicListViewCopy;
class PictureIconView;

class ToolBar : public SkinPanel {
 public:
  ToolBar() {}
  // The background may be empty.
  bool Create(const wxBitmapBundle& background, wxWindow* parent, int id, const wxPoint& pos,
              const wxSize& size);

  void CreateMenuBar();
  void CreateKtMenu();
  void SetupString();
  void ChangeLanguage();
  void KTEnableAllButton();
  void KTDisableAllButton();
  void KTEnableAllMenuItem(bool enable);
  void KTEnableSearchEntry();
  void KTDisableSearchEntry();
  // Gives the main window the shortcuts the menus show: pop-up menus carry
  // none of their own.
  void KTSetAccelerators(wxWindow* frame);

  // Appends, in one rebuild, the saved rows that hold text (ignoring case)
  // in their title, genre, artist or album.
  void FillPublicListViewAfterSearch(wxDataViewCtrl* list, const PublicListViewCopy& copy,
                                     const wxString& text);

  KTMenuBar* menu_bar = nullptr;
  wxMenu* file_menu = nullptr;
  wxMenu* edit_menu = nullptr;
  wxMenu* advanced_menu = nullptr;
  wxMenu* language_menu = nullptr;
  wxMenu* help_menu = nullptr;
  wxSearchCtrl* search_ctrl = nullptr;
  int current_language = 0;  // the code whose language item is checked

  // Status hints: how many items are ticked (or selected icons) and their size.
  void KTSetStatusHintWhenPublicCheck(wxDataViewCtrl* list);
  void KTSetStatusHintWhenPictureCheck(wxDataViewCtrl* list);
  void KTSetStatusHintWhenPictureCheck(PictureIconView* view);
  void GetPublicCheckedItemCountAndSize(wxDataViewCtrl* list, int& count, unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(wxDataViewCtrl* list, int& count,
                                         unsigned long long& size);
  void GetPictureCheckedItemCountAndSize(PictureIconView* view, int& count,
                                         unsigned long long& size);

  // Runs every export of the window, also those of a drag out.
  ExportController& exporter() { return export_; }

  void OnExportButtonClicked(wxCommandEvent& event);
  void OnMenuExportChecked(wxCommandEvent& event);
  void OnMenuExportCatalog(wxCommandEvent& event);
  void OnMenuCheckAll(wxCommandEvent& event);
  void OnMenuInverseChecked(wxCommandEvent& event);
  void OnMenuClearChecked(wxCommandEvent& event);
  void OnSearchEntrySearch(wxCommandEvent& event);
  void OnSearchEntryCancel(wxCommandEvent& event);

 private:
  void BindEditCommands(wxMenu* menu);
  void SkinExportButton();
  void OnScaleChanged(wxDPIChangedEvent& event);

  void OnMenuOpenDefaultFolder(wxCommandEvent& event);
  void OnMenuOpenDeviceFolder(wxCommandEvent& event);
  void OnMenuTrySampleDevice(wxCommandEvent& event);
  void OnMenuQuit(wxCommandEvent& event);
  void OnMenuOption(wxCommandEvent& event);
  void OnMenuGotoOnLine(wxCommandEvent& event);
  void OnCheckForUpdate(wxCommandEvent& event);
  void OnMenuAbout(wxCommandEvent& event);
  void OnLanguage(wxCommandEvent& event);
  void OnFocusSearch(wxCommandEvent& event);
  void OnListViewButtonClicked(wxCommandEvent& event);
  void OnFilterViewButtonClicked(wxCommandEvent& event);
  void OnUpdateCurrentExportFile(wxThreadEvent& event);
  void OnUpdateProgressStep(wxThreadEvent& event);
  void OnExportComplete(wxThreadEvent& event);

  PwWordButton* export_button = nullptr;
  KTButton* list_view_button = nullptr;
  KTButton* filter_view_button = nullptr;
  ExportController export_{this};
  ContentSearch search_;

  wxDECLARE_DYNAMIC_CLASS(ToolBar);
  wxDECLARE_EVENT_TABLE();
};

#endif
