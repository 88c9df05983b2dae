// Opening a listed device and reading what it holds, shared by the window's
// detection worker and the command-line tool.
#ifndef TABFERRO_DEVICE_DEVICE_OPENER_H
#define TABFERRO_DEVICE_DEVICE_OPENER_H

#include <wx/string.h>

#include "device/device_context.h"

class DeviceOpener {
 public:
  // Opens a device that needs opening (any but a device folder) with a
  // fresh working folder of its own. 0 when ready; 3, 4 or 1 on failure,
  // with the failure's untranslated text put into error when error is
  // still empty.
  static int DoInitDevice(DeviceContext* context, wxString* error);
  // The working folder's name for a device identifier: a single, harmless
  // folder name, distinct for distinct identifiers.
  static wxString WorkingFolderName(const wxString& identifier);
  // The device's information, its name and its eleven lists.
  static void ReadInfoAndLists(DeviceContext& context);
};

#endif
