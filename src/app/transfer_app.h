// The application object; it is also the registry of the long-lived
// windows, through which every window and worker reaches the others.
#ifndef TABFERRO_APP_TRANSFER_APP_H
#define TABFERRO_APP_TRANSFER_APP_H

#include <wx/app.h>

#include "window/window_registry.h"

class TransferApp : public wxApp, public WindowRegistry {
 public:
  bool Initialize(int& arg_count, wxChar** args) override;
  bool OnInit() override;
};

wxDECLARE_APP(TransferApp);

#endif
