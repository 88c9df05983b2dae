// The main window's own caption: the program icon and the title on a
// skinned strip, and the minimize, maximize or restore, and close boxes.
// Dragging the strip or the title moves the frame (PwWindowMove hands the
// move to the window manager); a double-click maximizes or restores it.
#ifndef TABFERRO_WINDOW_BASE_KT_TITLE_BAR_H
#define TABFERRO_WINDOW_BASE_KT_TITLE_BAR_H

#include <wx/bmpbndl.h>
#include <wx/panel.h>

#include "window/base/skin_panel.h"

class wxGenericStaticBitmap;
class wxStaticText;
class KTButton;
class KTResizableFrameBase;

class KTTitleBar : public SkinPanel {
 public:
  enum ButtonId { kCloseId = 10001, kMaximizeId = 10002, kRestoreId = 10003, kMinimizeId = 10004 };
  enum Style { kShowIcon = 1, kCentreVertically = 2 };

  // The three pictures of one box.
  struct BoxBitmaps {
    wxBitmapBundle normal;
    wxBitmapBundle hover;
    wxBitmapBundle pressed;
  };

  KTTitleBar() {}
  // Any picture may be empty. style: kShowIcon | kCentreVertically.
  KTTitleBar(int style, const wxBitmapBundle& background, const wxBitmapBundle& icon,
             const BoxBitmaps& minimize, const BoxBitmaps& maximize, const BoxBitmaps& restore,
             const BoxBitmaps& close, wxWindow* parent, wxWindowID id, const wxString& title,
             const wxPoint& pos, const wxSize& size, const wxSize& left_margin,
             const wxSize& right_margin, int icon_gap, int button_gap);

  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
  void KTLayoutControl();
  // Shows the restore box in the maximize box's place, or the other way.
  void KTShowMaximized(bool maximized);

  void set_frame(KTResizableFrameBase* frame) { frame_ = frame; }
  void set_active(bool active) { active_ = active; }
  void SetTitleFont(const wxFont& font);
  void SetTitleLabel(const wxString& label);
  // The boxes' tips (and names for screen readers) in the current language.
  void SetupString();
  wxStaticText* title_label() const { return title_label_; }
  KTButton* button(int id) const;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  KTButton* CreateBox(const BoxBitmaps& bitmaps, int id);
  bool ChildrenExist() const;
  void OnSize(wxSizeEvent& event);
  wxMouseEvent OnBar(const wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnLeftDClick(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnCloseBoxClicked(wxCommandEvent& event);
  void OnMaximizeBoxClicked(wxCommandEvent& event);
  void OnMinimizeBoxClicked(wxCommandEvent& event);
  void ToggleMaximized();

  KTResizableFrameBase* frame_ = nullptr;
  bool active_ = false;
  bool show_icon_ = true;
  bool centre_vertically_ = true;
  wxBitmapBundle background_;
  wxBitmapBundle icon_;
  BoxBitmaps minimize_, maximize_, restore_, close_;
  wxString title_;
  wxSize left_margin_{5, 5};
  wxSize right_margin_{5, 5};
  int icon_gap_ = 5;
  int button_gap_ = 0;
  wxPoint grab_offset_;

  wxGenericStaticBitmap* icon_control_ = nullptr;
  wxStaticText* title_label_ = nullptr;
  KTButton* minimize_box_ = nullptr;
  KTButton* maximize_box_ = nullptr;
  KTButton* restore_box_ = nullptr;
  KTButton* close_box_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(KTTitleBar);
  wxDECLARE_EVENT_TABLE();
};

#endif
