// Opening a listed device and reading what it holds, shared by the window's
// detection worker and the command-line tool.
#ifndef TABFERRO_MEDIA_DEVICE_OPENER_H
#define TABFERRO_MEDIA_DEVICE_OPENER_H

#include <korv_device/korv_device.h>
#include <wx/string.h>

#include "media/device_context.h"

class DeviceOpener {
 public:
  // Opens a device that needs opening (any but a device folder) with a
  // fresh working folder of its own. On failure the failure's untranslated
  // text is put into error when error is still empty.
  static korv::InitResult DoInitDevice(DeviceContext* context, wxString* error);
  // The working folder's name for a device identifier: a single, harmless
  // folder name, distinct for distinct identifiers.
  static wxString WorkingFolderName(const wxString& identifier);
  // The device's information, its name and its eleven lists.
  static void ReadInfoAndLists(DeviceContext& context);
};

#endif
