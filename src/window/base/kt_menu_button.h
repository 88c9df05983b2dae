// One title of the skinned menu bar: its label painted on the bar's skin,
// in the normal colour, or in the current colour while hovered or while its
// menu is open. It owns its drop-down menu; a press goes to the bar as a
// button-clicked command with the button's id. A "&" in the label marks
// its mnemonic letter, shown underlined.
#ifndef TABFERRO_WINDOW_BASE_KT_MENU_BUTTON_H
#define TABFERRO_WINDOW_BASE_KT_MENU_BUTTON_H

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/control.h>
#include <wx/menu.h>

#include <memory>

class KtMenuButton : public wxControl {
 public:
  KtMenuButton() {}
  // The button takes the menu. Its pictures are the background repeated
  // with the label drawn on it, made at the parent's scale.
  KtMenuButton(wxMenu* menu, const wxString& label, const wxBitmapBundle& background,
               wxWindow* parent, wxWindowID id, const wxColour& normal_colour,
               const wxColour& activate_colour, const wxPoint& pos = wxDefaultPosition,
               long style = 0, const wxValidator& validator = wxDefaultValidator);
  bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, long style,
              const wxValidator& validator);

  void MakeActivate();
  void MakeNormal();
  bool Enable(bool enable = true) override;
  bool Disable() { return Enable(false); }
  // The titles are reached by F10 and their mnemonics, not by Tab.
  bool AcceptsFocusFromKeyboard() const override { return false; }

  int state() const { return state_; }
  void set_state(int state) { state_ = state; }
  bool auto_change_state() const { return auto_change_state_; }
  void set_auto_change_state(bool automatic) { auto_change_state_ = automatic; }
  // 0 normal, 1 activate, 2 disabled (may be empty).
  const wxBitmap& background(int index) const { return backgrounds_[index]; }
  wxMenu* menu() const { return menu_.get(); }
  // The mnemonic letter in upper case, or 0 for none.
  wxChar mnemonic() const { return mnemonic_; }

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void OnPaint(wxPaintEvent& event);
  void OnEnter(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void SetStateNow(int state);
  // The title's pictures, its label drawn on the repeated tile, at the
  // scale of scale_of.
  void ComposeBackgrounds(const wxString& text, const wxWindow* scale_of);

  int state_ = 0;
  bool auto_change_state_ = true;
  wxBitmapBundle tile_;
  wxColour colours_[2];  // the label's, normal and active
  int mnemonic_index_ = -1;
  wxBitmap backgrounds_[3];
  std::unique_ptr<wxMenu> menu_;
  wxChar mnemonic_ = 0;

  wxDECLARE_DYNAMIC_CLASS(KtMenuButton);
  wxDECLARE_EVENT_TABLE();
};

#endif
