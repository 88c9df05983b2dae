#include <wx/app.h>

#include "app/transfer_app.h"

int main(int argc, char** argv) {
  wxApp::SetInstance(new TransferApp);
  return wxEntry(argc, argv);
}
