// One device of the device library, opened as the window opens it (the same
// opener, working folder and reading), released when the object goes.
#ifndef TABFERRO_TOOLS_CLI_OPENED_DEVICE_H
#define TABFERRO_TOOLS_CLI_OPENED_DEVICE_H

#include <wx/string.h>

#include <vector>

#include "media/device_context.h"

class DeviceService;

class OpenedDevice {
 public:
  // value and type as in the library's device list.
  OpenedDevice(DeviceService& service, const wxString& value, const wxString& type);
  OpenedDevice(const OpenedDevice&) = delete;
  OpenedDevice& operator=(const OpenedDevice&) = delete;

  // Opens the device and reads its information and lists. false with the
  // library's reason, translated.
  bool Open(wxString* reason);

  DeviceContext& context() { return context_; }
  const wxString& name() const { return context_.name; }
  const wxString& value() const { return context_.value; }
  const wxString& type() const { return context_.type; }
  // "iPad", "iPhone" or "iPod" after the product type of its information;
  // empty when it names none of them.
  wxString Kind() const;
  // What the library could not read on the device, in its own words.
  std::vector<wxString> Problems();

 private:
  DeviceService& service_;
  DeviceContext context_;
};

#endif
