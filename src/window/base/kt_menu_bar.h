// The skinned menu bar: a row of KtMenuButtons on the bar's skin. A press
// opens the button's menu below it; while a menu is open, moving the pointer
// onto another title closes it and opens that title's menu, as a desktop
// menu bar does. A press on the open menu's own title, or Escape, closes it.
// From the keyboard: F10 opens the first menu, Alt and a title's mnemonic
// letter that title's menu, and Left and Right move between the menus.
#ifndef TABFERRO_WINDOW_BASE_KT_MENU_BAR_H
#define TABFERRO_WINDOW_BASE_KT_MENU_BAR_H

#include <wx/bmpbndl.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <vector>

class wxMenu;
class KtMenuButton;

class KTMenuBar : public wxPanel {
 public:
  KTMenuBar() {}
  KTMenuBar(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
            const wxPoint& pos = wxDefaultPosition, long style = 0);
  bool Create(const wxBitmapBundle& background, wxWindow* parent, wxWindowID id,
              const wxPoint& pos = wxDefaultPosition, long style = 0);

  // Adds a title at the right end; the button takes the menu.
  void AppendMenuButton(int id, wxMenu* menu, const wxString& label, const wxColour& normal,
                        const wxColour& current);
  void ClearAllMenu();
  // Opens the menu of the title id, then whatever title the pointer hands
  // over to, until a menu closes without a hand-over.
  void TrackPopupMenu(int id);
  // The id of the title under a screen point, or -1.
  int PointerTest(const wxPoint& screen_point);
  // Called with the pointer's screen position while a menu is open.
  void TrackPointer(const wxPoint& screen_point);
  // Called with a press at a screen point while a menu is open: a press on
  // the open menu's own title closes it.
  void TrackPress(const wxPoint& screen_point, unsigned long time);
  void InverseState();
  // Closes the open menu and opens the one step titles to its right (to
  // its left for a negative step), skipping disabled titles.
  void StepMenu(int step);

  // The title whose menu is open, or null.
  KtMenuButton* open_button() const;
  std::vector<KtMenuButton*> buttons() const { return buttons_; }

  const wxBitmapBundle& background() const { return background_; }
  int state() const { return state_; }
  void set_state(int state) { state_ = state; }
  int next_x() const { return next_x_; }
  void set_next_x(int x) { next_x_ = x; }
  int next_y() const { return next_y_; }
  void set_next_y(int y) { next_y_ = y; }

  // While a menu is tracked (one at a time, on the window thread).
  static KTMenuBar* menu_bar_;
  static int current_id_;  // the title whose menu is open, or -1
  static int next_id_;     // the title to open next, or -1 for none

 protected:
  wxSize DoGetBestSize() const override { return GetSize(); }

 private:
  void OnPaint(wxPaintEvent& event);
  void OnPress(wxCommandEvent& event);
  void OnPollPointer(wxTimerEvent& event);
  void OnKey(wxKeyEvent& key);
  // The id of the title a key opens, or -1.
  int TitleForKey(const wxKeyEvent& key) const;
  KtMenuButton* FindButton(int id) const;
  void CancelOpenMenu();

  wxBitmapBundle background_;
  int state_ = 0;
  int next_x_ = 0;
  int next_y_ = 0;
  std::vector<KtMenuButton*> buttons_;
  wxTimer poll_timer_;
  // The time of the press that closed the last menu on its own title: that
  // press must not open the menu again if it reaches the title as well.
  unsigned long closing_press_time_ = 0;
  // Whether the next menu opens from the keyboard, its first item selected.
  bool by_keyboard_ = false;

  wxDECLARE_DYNAMIC_CLASS(KTMenuBar);
  wxDECLARE_EVENT_TABLE();
};

#endif
