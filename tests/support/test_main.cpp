// main() of the tests that need no window.
#include <gtest/gtest.h>
#include <wx/init.h>

#include "isolated_user.h"
#include "missing_prerequisite.h"
#include "temp_dir.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  LogSkippedTests();
  TempDir user_root;
  IsolateUserFolders(user_root.path());
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  return RUN_ALL_TESTS();
}
