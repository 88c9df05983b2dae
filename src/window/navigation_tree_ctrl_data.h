// The data of a navigation tree node.
#ifndef TABFERRO_WINDOW_NAVIGATION_TREE_CTRL_DATA_H
#define TABFERRO_WINDOW_NAVIGATION_TREE_CTRL_DATA_H

#include <plist/plist.h>
#include <wx/treebase.h>

#include "media/catalog_type.h"

class NavigationTreeCtrlData : public wxTreeItemData {
 public:
  NavigationTreeCtrlData(int items, CatalogType category, plist_t list)
      : count(items), type(category), node(list) {}
  int count;  // shown in the label
  CatalogType type;
  plist_t node;  // the device's information, a category list, or one group
};

#endif
