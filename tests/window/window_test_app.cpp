// The window tests run the program's own application object.
#include <wx/app.h>

#include <fstream>
#include <string>

#include "app/transfer_app.h"
#include "temp_dir.h"

wxApp* CreateTestApp() {
  // Nothing on this machine's removable-media folders may appear as a device.
  const std::string config = std::string(getenv("XDG_CONFIG_HOME")) + "/korv-device";
  MakeDirs(config);
  std::ofstream(config + "/devices.conf") << "[devices]\nscan-mounts=false\nusb=false\n";
  return new TransferApp;
}
