// The Advanced menu's Language sub-menu: one check item for each language
// the program is translated into, labelled in that language and numbered
// by its code in the language file. Choosing one asks the main window to
// install it.
#ifndef TABFERRO_WINDOW_LANGUAGE_MENU_H
#define TABFERRO_WINDOW_LANGUAGE_MENU_H

class wxMenu;

class LanguageMenu {
 public:
  // A new menu whose item of the current code is checked (none when no
  // item has that code); the caller owns it.
  static wxMenu* Create(int current);
  static void Enable(wxMenu* menu, bool enable);
  // The item command: checks the chosen item alone and queues the choice
  // to the top window, which installs the language once the menu has
  // closed. Returns the code now current (0 when command names no
  // language of the menu).
  static int Choose(wxMenu* menu, int current, int command);
};

#endif
