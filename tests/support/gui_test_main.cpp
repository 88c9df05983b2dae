// main() of the window tests: a running toolkit application, created by
// CreateTestApp (a test program may define its own, such as the real
// application object).
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include "isolated_user.h"
#include "temp_dir.h"

namespace {

class PlainTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    return true;
  }
};

}  // namespace

__attribute__((weak)) wxApp* CreateTestApp() { return new PlainTestApp; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  TempDir user_root;
  IsolateUserFolders(user_root.path());
  wxApp::SetInstance(CreateTestApp());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  const int result = RUN_ALL_TESTS();
  // Windows and workers may still hold on to toolkit state: end here, as
  // the program itself does.
  fflush(nullptr);
  _exit(result);
}
