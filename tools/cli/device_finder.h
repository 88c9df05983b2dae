// Finds the device a command line names: a device identifier, else the path
// of a device folder (listed or not), else the start of one device's name.
#ifndef TABFERRO_TOOLS_CLI_DEVICE_FINDER_H
#define TABFERRO_TOOLS_CLI_DEVICE_FINDER_H

#include <wx/string.h>

#include <memory>
#include <string>
#include <vector>

#include "opened_device.h"

class CategorySelection;
class DeviceService;

// One entry of the library's device list.
struct DeviceEntry {
  wxString value;  // the identifier
  wxString type;   // "path", "simulated", ...
  wxString name;   // the list's own name for it, when it gives one
};

class DeviceFinder {
 public:
  explicit DeviceFinder(DeviceService& service) : service_(service) {}

  std::vector<DeviceEntry> ListEntries();

  // The opened device, or null with the exit status (usage error when
  // several names match, no device otherwise) and a message for the user.
  std::unique_ptr<OpenedDevice> Find(const std::string& wanted, int* status, wxString* message);
  // Find, then the selection's lists on that device (a usage error when
  // the device has no such category or group).
  std::unique_ptr<OpenedDevice> FindWithSelection(const std::string& wanted,
                                                  CategorySelection& selection, int* status,
                                                  wxString* message);

 private:
  std::unique_ptr<OpenedDevice> OpenOrFail(const DeviceEntry& entry, int* status,
                                           wxString* message);
  std::unique_ptr<OpenedDevice> FindByName(const wxString& prefix,
                                           const std::vector<DeviceEntry>& entries, int* status,
                                           wxString* message);

  DeviceService& service_;
};

#endif
