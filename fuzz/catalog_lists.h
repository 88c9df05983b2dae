// Builds and frees every list of a catalog, as the program asks for them,
// so that a fuzz target also exercises turning what was read into trees.
#ifndef TABFERRO_FUZZ_CATALOG_LISTS_H
#define TABFERRO_FUZZ_CATALOG_LISTS_H

#include "category.h"
#include "media_catalog.h"

inline void BuildEveryList(korv::MediaCatalog& catalog) {
  for (int c = 0; c < korv::kCategoryCount; ++c) {
    plist_t list = catalog.HandOverList(static_cast<korv::Category>(c));
    if (list) plist_free(list);
  }
}

#endif
