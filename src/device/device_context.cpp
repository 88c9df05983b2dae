#include "device/device_context.h"

#include "device/catalog_table.h"

void DeviceContext::FreeLists() {
  if (info) plist_free(info);
  info = nullptr;
  for (const CatalogInfo& category : CatalogTable::Categories()) {
    plist_t& list = this->*category.list;
    if (list) plist_free(list);
    list = nullptr;
  }
}
