#include "media/device_context.h"

#include "media/catalog_table.h"

void DeviceContext::FreeLists() {
  if (info) plist_free(info);
  info = nullptr;
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    plist_t& list = this->*category.list;
    if (list) plist_free(list);
    list = nullptr;
  }
  picture_dates.reset();
}
