// The catalog or playlist a navigation pop-up's export entry stands for.
#ifndef TABFERRO_WINDOW_MENU_ITEM_DATA_H
#define TABFERRO_WINDOW_MENU_ITEM_DATA_H

#include <plist/plist.h>
#include <wx/object.h>

class MenuItemData : public wxObject {
 public:
  explicit MenuItemData(plist_t node) : group(node) {}
  plist_t group;
};

#endif
