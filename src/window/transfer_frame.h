// The program's main window.
#ifndef TABFERRO_WINDOW_TRANSFER_FRAME_H
#define TABFERRO_WINDOW_TRANSFER_FRAME_H

#include <wx/intl.h>

#include <memory>
#include <vector>

#include "window/base/kt_resizable_frame_base.h"

class Client;

class TransferFrame : public KTResizableFrameBase {
 public:
  TransferFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos,
                const wxSize& size);
  ~TransferFrame() override;

  void SelectLanguage(int language);
  void StoreLanguage(int language);
  void SetAppIcon();
  // Ends the process at once with status 0. Workers are not waited for:
  // the process never tears its shared state down, so no worker can meet
  // a destroyed lock or a released device, and the files an export had not
  // finished are removed first.
  static void EndProcess();

  // A request to repaint the frame itself is ignored: its chrome is
  // repainted by the system's paint requests and by the children.
  void Refresh(bool erase_background = true, const wxRect* rect = nullptr) override;
  // Repaints the whole frame now.
  void RefreshAll();

 private:
  void OnClose(wxCloseEvent& event);
  void OnIdle(wxIdleEvent& event);
  // The detection started with the window answers here; the left pane
  // takes it.
  void OnDetectionAnswer(wxThreadEvent& event);
  // The size and place the window has when not maximized or minimized.
  void OnSizeOrMove(wxEvent& event);

  // The window as it last closed (WindowState): its size, place and
  // maximized state at once, the sash and the columns once it is laid out.
  void RestoreWindowState();
  void RestorePaneState();
  void SaveWindowState() const;

  // Language switch and update check, queued by the menus and the update
  // worker.
  void OnLanguage(wxCommandEvent& event);
  void OnCheckForUpdate(wxCommandEvent& event);

  std::unique_ptr<wxLocale> locale_;
  // Whether the window started the first detection itself, before it was
  // shown.
  bool detection_started_ = false;
  bool shown_once_ = false;
  Client* client_ = nullptr;
  wxRect normal_rect_;
  int kept_sash_ = -1;
  std::vector<int> kept_columns_;

  wxDECLARE_CLASS(TransferFrame);
  wxDECLARE_EVENT_TABLE();
};

#endif
