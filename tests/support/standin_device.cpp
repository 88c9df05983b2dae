#include "standin_device.h"

#include <plist/plist.h>

#include <fstream>
#include <sstream>

#include "standin_wire.h"

namespace standin {

void Device::TakeFactsFromFolder() {
  std::ifstream in(folder + "/iTunes_Control/Device/DeviceInfo.plist", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  plist_t info = ParsePlist(text.str());
  if (!info) return;
  auto take = [info](const char* key, std::string* value) {
    std::string given = StringItem(info, key);
    if (!given.empty()) *value = given;
  };
  take("DeviceName", &name);
  take("ProductType", &product_type);
  take("ProductVersion", &version);
  take("SerialNumber", &serial);
  if (uint64_t given = UintItem(info, "TotalDataCapacity")) capacity = given;
  if (uint64_t given = UintItem(info, "TotalDataAvailable")) available = given;
  plist_free(info);
}

}  // namespace standin
