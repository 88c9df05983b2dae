// A device without a cable: a device folder the user picks (an ifuse mount,
// a copied media partition, a mounted iPod), kept in the device library's
// folder list for good, and the sample device installed with the program,
// opened for this run only so that the next start without a phone shows
// the no-device view again.
#ifndef TABFERRO_WINDOW_DEVICE_FOLDER_OPENER_H
#define TABFERRO_WINDOW_DEVICE_FOLDER_OPENER_H

#include <wx/string.h>

class wxWindow;

class DeviceFolderOpener {
 public:
  // Asks for a folder; a device folder joins the list and the detection
  // that follows chooses it. Anything else is explained and left out.
  static void ChooseFolder(wxWindow* parent);
  // Lists the sample device until the program ends (or LeaveSample) and
  // chooses it.
  static void OpenSample();
  static void LeaveSample();
  // Whether the sample is listed now.
  static bool SampleOpen();

 private:
  // Whether a detection may start now (none is running).
  static bool Idle();
  // Says why a folder is no device; false then.
  static bool CheckDeviceFolder(const wxString& folder, const wxString& title);
};

#endif
