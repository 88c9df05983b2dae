// The data of a navigation tree node.
#ifndef TABFERRO_WINDOW_NAVIGATION_TREE_CTRL_DATA_H
#define TABFERRO_WINDOW_NAVIGATION_TREE_CTRL_DATA_H

#include <plist/plist.h>
#include <wx/treebase.h>

#include "media/catalog_type.h"

class NavigationTreeCtrlData : public wxTreeItemData {
 public:
  NavigationTreeCtrlData(int count, CatalogType type, plist_t node)
      : count(count), type(type), node(node) {}
  int count;  // shown in the label
  CatalogType type;
  plist_t node;  // the device's information, a category list, or one group
};

#endif
