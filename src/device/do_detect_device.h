// The detection worker: lists the attached devices, opens each one and
// reads its properties and its eleven category lists once, into the
// current device list; then tells the left pane.
#ifndef TABFERRO_DEVICE_DO_DETECT_DEVICE_H
#define TABFERRO_DEVICE_DO_DETECT_DEVICE_H

#include <wx/string.h>
#include <wx/thread.h>

#include "device/device_context.h"

class DoDetectDevice : public wxThread {
 public:
  DoDetectDevice() : wxThread(wxTHREAD_DETACHED) {}

  // Opens a device that needs opening. 0 when ready; 3, 4 or 1 on failure,
  // with the failure's (untranslated) text put into error when it is the
  // first one.
  static int DoInitDevice(DeviceContext* context, wxString* error);
  // The working folder's name for a device identifier: a single, harmless
  // folder name, distinct for distinct identifiers.
  static wxString WorkingFolderName(const wxString& identifier);
  // What to tell the user when detection ends: the first failure, and a
  // note when more devices were listed than the table holds.
  static wxString MessageFor(const wxString& failure, int listed);

 protected:
  ExitCode Entry() override;
};

#endif
