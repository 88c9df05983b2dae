// main() of the window tests: a running toolkit application, created by
// CreateTestApp (a test program may define its own, such as the real
// application object).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include "isolated_user.h"
#include "missing_prerequisite.h"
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

// A failed toolkit assertion is a test failure, not a dialog waiting for a
// click that never comes.
void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "toolkit assertion failed in " << function << ": " << condition << " " << message;
}

}  // namespace

__attribute__((weak)) wxApp* CreateTestApp() { return new PlainTestApp; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  LogSkippedTests();
  TempDir user_root;
  IsolateUserFolders(user_root.path());
  // Every variable a test changes exists before the first worker starts, so
  // setenv overwrites it in place: workers read the environment (libjpeg
  // does on its first picture), and adding a variable may free the array
  // they read. This one names usbmuxd's usual place.
  setenv("USBMUXD_SOCKET_ADDRESS", "UNIX:/var/run/usbmuxd", 0);
  wxSetAssertHandler(FailOnAssert);
  wxApp::SetInstance(CreateTestApp());
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 1;
  // The tests pump events through this loop as the program's main loop
  // would run them. With no loop active, a progress dialog makes its own
  // and deletes it when it closes: from inside a test's Yield that runs on
  // that very loop, which then went on in freed memory.
  wxEventLoop loop;
  int result = 0;
  {
    wxEventLoopActivator active(&loop);
    result = RUN_ALL_TESTS();
  }
  // Windows and workers may still hold on to toolkit state: end here, as
  // the program itself does, leaving no temporary folder behind.
  TempDir::RemoveAll();
  fflush(nullptr);
  _exit(result);
}
