// The detection worker: lists the attached devices, opens each one and
// reads its properties and its eleven category lists once, into the
// current device list; then tells the left pane.
#ifndef TABFERRO_DEVICE_DO_DETECT_DEVICE_H
#define TABFERRO_DEVICE_DO_DETECT_DEVICE_H

#include <wx/string.h>
#include <wx/thread.h>

class DoDetectDevice : public wxThread {
 public:
  DoDetectDevice() : wxThread(wxTHREAD_DETACHED) {}

  // What to tell the user when detection ends: the first failure, and a
  // note when more devices were listed than the table holds.
  static wxString MessageFor(const wxString& failure, int listed);

 protected:
  ExitCode Entry() override;
};

#endif
