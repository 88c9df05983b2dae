// The detection worker: lists the attached devices, opens each one and
// reads its properties and its eleven category lists once, then hands them
// to whoever started it (the left pane) with its completion.
#ifndef TABFERRO_WORKERS_DO_DETECT_DEVICE_H
#define TABFERRO_WORKERS_DO_DETECT_DEVICE_H

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include <memory>
#include <vector>

#include "media/device_context.h"

class DoDetectDevice : public wxThread {
 public:
  using Devices = std::shared_ptr<std::vector<DeviceContext>>;

  // target receives the completion (thread event 204, its payload the
  // devices as a Devices); it must outlive the worker.
  explicit DoDetectDevice(wxEvtHandler* target) : wxThread(wxTHREAD_DETACHED), target_(target) {}

  // What to tell the user when detection ends: the first failure, and a
  // note when more devices were listed than the table holds.
  static wxString MessageFor(const wxString& failure, int listed);

 protected:
  ExitCode Entry() override;

 private:
  wxEvtHandler* target_;
};

#endif
