#include "usb_connection.h"

#include <korv_device/plist_owner.h>
#include <libimobiledevice/lockdown.h>

#include <algorithm>

#include "plist_reader.h"

namespace korv {

namespace {

const char kLabel[] = "tabferro";
const char kDiskUsageDomain[] = "com.apple.disk_usage";

// A UDID names the program's working folder for the device: only the
// letters, digits and dashes that real ones are made of.
bool PlainUdid(const char* udid) {
  if (!udid || !*udid) return false;
  size_t length = 0;
  for (const char* c = udid; *c; ++c, ++length) {
    bool plain = (*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                 *c == '-';
    if (!plain || length >= 64) return false;
  }
  return true;
}

// The product type names the kind ("iPhone14,2"); DeviceClass when not.
std::string KindOf(plist_t values) {
  std::string type = PlistReader::String(values, "ProductType");
  for (const char* kind : {"iPhone", "iPad", "iPod"})
    if (type.find(kind) != std::string::npos) return type;
  return PlistReader::String(values, "DeviceClass");
}

}  // namespace

UsbConnection::~UsbConnection() {
  for (afc_client_t afc : afc_) afc_client_free(afc);
  if (device_) idevice_free(device_);
}

std::vector<DeviceEntry> UsbConnection::List() {
  std::vector<DeviceEntry> entries;
  idevice_info_t* devices = nullptr;
  int count = 0;
  // No usbmuxd socket: IDEVICE_E_NO_DEVICE at once, nothing printed.
  if (idevice_get_device_list_extended(&devices, &count) != IDEVICE_E_SUCCESS || !devices)
    return entries;
  for (int i = 0; i < count; ++i) {
    if (!devices[i] || !PlainUdid(devices[i]->udid)) continue;
    DeviceEntry entry;
    entry.type = devices[i]->conn_type == CONNECTION_NETWORK ? "network" : "usb";
    entry.value = devices[i]->udid;
    entries.push_back(entry);
  }
  idevice_device_list_extended_free(devices);
  return entries;
}

bool UsbConnection::StillListed() const {
  for (const DeviceEntry& entry : List()) {
    if (entry.value == udid_) return true;
  }
  return false;
}

UsbError UsbConnection::Open(const std::string& udid, bool prefer_network, size_t connections,
                             std::unique_ptr<UsbConnection>* connection) {
  connection->reset();
  std::unique_ptr<UsbConnection> opened(new UsbConnection);
  opened->udid_ = udid;
  int options = IDEVICE_LOOKUP_USBMUX | IDEVICE_LOOKUP_NETWORK;
  if (prefer_network) options |= IDEVICE_LOOKUP_PREFER_NETWORK;
  idevice_error_t device_error = idevice_new_with_options(&opened->device_, udid.c_str(),
                                                          static_cast<idevice_options>(options));
  if (device_error != IDEVICE_E_SUCCESS) {
    opened->device_ = nullptr;
    return UsbErrorTable::ForDevice(device_error);
  }

  // The handshake pairs when needed: a device never trusted shows its
  // "Trust This Computer?" question now and answers "pending".
  lockdownd_client_t lockdown = nullptr;
  lockdownd_error_t error = lockdownd_client_new_with_handshake(opened->device_, &lockdown, kLabel);
  if (error != LOCKDOWN_E_SUCCESS) return UsbErrorTable::ForLockdown(error);

  plist_t values = nullptr;
  error = lockdownd_get_value(lockdown, nullptr, nullptr, &values);
  const PlistOwner values_owner(values);
  if (error == LOCKDOWN_E_SUCCESS && PlistReader::IsDict(values)) {
    DeviceFacts& facts = opened->facts_;
    facts.name = PlistReader::String(values, "DeviceName");
    facts.type = KindOf(values);
    facts.version = PlistReader::String(values, "ProductVersion");
    facts.serial = PlistReader::String(values, "SerialNumber");
  } else {
    opened->problems_.push_back("device values: " + UsbErrorTable::ForLockdown(error).message);
  }
  plist_t usage = nullptr;
  error = lockdownd_get_value(lockdown, kDiskUsageDomain, nullptr, &usage);
  const PlistOwner usage_owner(usage);
  if (error == LOCKDOWN_E_SUCCESS && PlistReader::IsDict(usage)) {
    opened->facts_.capacity = PlistReader::Uint(usage, "TotalDataCapacity");
    opened->facts_.available = PlistReader::Uint(usage, "TotalDataAvailable");
  } else {
    opened->problems_.push_back("disk usage: " + UsbErrorTable::ForLockdown(error).message);
  }

  // Only the first connection must open: its failure is the answer. A
  // device that allows fewer services simply gives fewer.
  UsbError first = UsbErrorTable::ForAfc(AFC_E_SUCCESS);
  while (opened->afc_.size() < std::max<size_t>(connections, 1)) {
    lockdownd_service_descriptor_t service = nullptr;
    error = lockdownd_start_service(lockdown, AFC_SERVICE_NAME, &service);
    afc_client_t afc = nullptr;
    afc_error_t afc_error = AFC_E_UNKNOWN_ERROR;
    if (error == LOCKDOWN_E_SUCCESS) afc_error = afc_client_new(opened->device_, service, &afc);
    if (service) lockdownd_service_descriptor_free(service);
    if (error == LOCKDOWN_E_SUCCESS && afc_error == AFC_E_SUCCESS) {
      opened->afc_.push_back(afc);
      continue;
    }
    if (opened->afc_.empty())
      first = error != LOCKDOWN_E_SUCCESS ? UsbErrorTable::ForLockdown(error)
                                          : UsbErrorTable::ForAfc(afc_error);
    break;
  }
  lockdownd_client_free(lockdown);
  if (opened->afc_.empty()) return first;
  *connection = std::move(opened);
  return first;
}

}  // namespace korv
