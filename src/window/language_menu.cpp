#include "window/language_menu.h"

#include <wx/app.h>
#include <wx/menu.h>

#include "base/my_event.h"

namespace {

// The language items: their fixed labels, never translated, and their codes
// (the language file's numbers), in menu order.
const struct {
  const wchar_t* label;
  int code;
} kLanguages[] = {
    {L"\u4E2D\u6587\u7B80\u4F53", 46},
    {L"\u4E2D\u6587\u7E41\u4F53", 47},
    {L"Deutsch", 89},
    {L"English", 58},
    {L"Fran\u00E7ais", 80},
    {L"Italiano", 110},
    {L"\u65E5\u672C\u8A9E", 112},
};

}  // namespace

// Check items kept exclusive by hand: a GTK radio group always has one
// item on, and a language file naming no language of the list must leave
// all of them off.
wxMenu* LanguageMenu::Create(int current) {
  wxMenu* menu = new wxMenu;
  for (const auto& language : kLanguages) {
    menu->AppendCheckItem(language.code, language.label, wxEmptyString);
  }
  if (menu->FindItem(current)) menu->Check(current, true);
  return menu;
}

void LanguageMenu::Enable(wxMenu* menu, bool enable) {
  for (const auto& language : kLanguages) menu->Enable(language.code, enable);
}

int LanguageMenu::Choose(wxMenu* menu, int current, int command) {
  wxWindow* top = wxTheApp->GetTopWindow();
  if (!top) return current;
  int code = 0;
  for (const auto& language : kLanguages) {
    if (language.code == command) code = language.code;
  }
  if (menu->FindItem(current)) menu->Check(current, false);
  if (menu->FindItem(code)) menu->Check(code, true);
  wxCommandEvent select(wxEVT_SELECT_LANGUAGE, top->GetId());
  select.SetInt(code);
  top->GetEventHandler()->QueueEvent(select.Clone());
  return code;
}
